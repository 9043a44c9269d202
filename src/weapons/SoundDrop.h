#pragma once
// The cocking sound of a weapon being drawn: each time its object is shown, 0.7 s later it plays `Vzvod`
// ("Reload_Animation"); hiding the weapon before then cancels it.
#include "platform/Component.h"

namespace grim {

class AudioSource;

class SoundDrop : public Component {
    GRIM_COMPONENT(SoundDrop, Component)
  public:
    static constexpr float kDelay = 0.7f;

    ComponentRef<AudioSource> Vzvod;

  protected:
    void onEnable() override;

  private:
    Routine Reload_Animation();
};

} // namespace grim
