#pragma once
// A failing lamp: its light burns steadily for a while, then stutters through a bout of quick drops, on a
// pattern fixed by `seed` (the same lamp flickers the same way every run, two lamps with other seeds out of
// step). The intensity always lies between `minIntensity` and `maxIntensity`; the bulb's look, when given,
// dims with it. It follows game time, so a paused game holds the lamp still.
#include "platform/Component.h"
#include "platform/Math.h"

namespace grim {

class Light;
class MeshRenderer;

class LampFlicker : public Component {
    GRIM_COMPONENT(LampFlicker, Component)
  public:
    static constexpr float kSlotSeconds = 0.05f; // the quickest change of a stutter
    static constexpr float kSpellSeconds = 1.0f; // each spell is steady or a bout, drawn from the seed

    ComponentRef<Light> light;       // empty: the Light on this object
    ComponentRef<MeshRenderer> bulb; // optional: its colour dims with the light
    int seed = 1;
    float minIntensity = 0.15f;
    float maxIntensity = 1.2f;
    float boutChance = 0.3f; // share of the spells that stutter

    // The intensity `seconds` into the lamp's life: the same for the same seed and time.
    float intensityAt(float seconds) const;

  protected:
    void start() override;
    void update() override;

  private:
    void apply();

    Light* target_ = nullptr;
    Color bulbColor_;
    float clock_ = 0;
};

} // namespace grim
