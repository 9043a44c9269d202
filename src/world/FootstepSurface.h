#pragma once
// Picks the player's footstep sounds by the floor under them: a short ray down finds the floor, the
// texture of its look names the surface (concrete, metal, wood, grass, gravel, tiles, water), and the walk
// and run loops the movement plays become "sounds/step_<surface>" and "sounds/step_<surface>_run". A loop
// that is playing when the floor changes starts again on the new sound. While the player wades
// ("EnterWater" until "ExitWater") every step splashes.
#include <string>
#include <string_view>

#include "platform/Component.h"

namespace grim {

class AudioSource;

class FootstepSurface : public Component {
    GRIM_COMPONENT(FootstepSurface, Component)
  public:
    ComponentRef<AudioSource> walkSound, runSound;
    float rayLength = 1.6f;           // from the object's origin down to below the feet
    std::string surface = "concrete"; // read-out: the surface last stood on (kept while in the air)

    // The surface a floor texture sounds like ("concrete" for a texture none is known for).
    static std::string_view surfaceOfTexture(std::string_view texture);
    static std::string walkClipFor(std::string_view surface) { return "sounds/step_" + std::string(surface); }
    static std::string runClipFor(std::string_view surface) { return walkClipFor(surface) + "_run"; }

    void EnterWater();
    void ExitWater();

  protected:
    void start() override;
    void update() override;

  private:
    std::string floorSurface() const;
    void use(const std::string& next);

    int wading_ = 0;
};

} // namespace grim
