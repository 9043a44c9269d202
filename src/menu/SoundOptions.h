#pragma once
// The sound-and-sensitivity panel: two sliders kept in the plain preference store, the overall volume
// ("MusicVolume", 1 when never chosen) and the look sensitivity ("MouseSmoothing"). The volume slider
// drives the overall volume every frame; its value is stored when the slider reports a change
// ("MusicSlider"), the sensitivity likewise ("SensitivitySmoothing"). Neither saves the store to disk.
#include "platform/Component.h"
#include "platform/ui/Slider.h"

namespace grim {

class SoundOptions : public Component {
    GRIM_COMPONENT(SoundOptions, Component)
  public:
    ComponentRef<Slider> slider;
    ObjectRef mouseSmoothSlider; // the object carrying the sensitivity slider
    float sliderValue = 0;
    float sliderValueSmoothing = 0;

    void MusicSlider();
    void SensitivitySmoothing();

  protected:
    void start() override;
    void update() override;

  private:
    Slider* sensitivitySlider() const;
};

} // namespace grim
