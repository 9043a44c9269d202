/*
 * Turns the floor under the player into a surface name, and that name into the clips of the walk
 * and run loops. Each frame water comes first, then the floor the ray finds; with no floor found
 * the last surface stays. All changes go through use(), which leaves a loop alone when its clip
 * already fits.
 */
#include "world/FootstepSurface.h"

#include <array>
#include <utility>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"

namespace grim {

GRIM_REGISTER(FootstepSurface) {
    t.field("walkSound", &FootstepSurface::walkSound, "the walking loop the movement plays");
    t.field("runSound", &FootstepSurface::runSound, "the running loop the movement plays");
    t.field("rayLength", &FootstepSurface::rayLength, "metres from the origin down to below the feet");
    t.field("surface", &FootstepSurface::surface, "read-out: the surface last stood on");
    t.messageAndMethod("EnterWater", &FootstepSurface::EnterWater);
    t.messageAndMethod("ExitWater", &FootstepSurface::ExitWater);
}

std::string_view FootstepSurface::surfaceOfTexture(std::string_view texture) {
    // Removes the 9 characters of "textures/", after which the name must match exactly:
    // "textures/rust" gives "metal", while "rust2" would give "concrete".
    if (texture.starts_with("textures/")) texture.remove_prefix(9);
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kSounds{{
        {"metal", "metal"},
        {"rust", "metal"},
        {"wood", "wood"},
        {"grass", "grass"},
        {"dirt", "grass"},
        {"leaves", "grass"},
        {"gravel", "gravel"},
        {"tiles", "tiles"},
        {"water", "water"},
    }};
    for (auto [name, sound] : kSounds)
        if (name == texture) return sound;
    return "concrete"; // brick, plaster, asphalt, plain floors
}

void FootstepSurface::EnterWater() {
    // A count rather than a flag, so overlapping waters work: two entries and one exit leave 1,
    // still wading.
    ++wading_;
    use("water");
}

void FootstepSurface::ExitWater() {
    // Stops at 0; a stray exit would otherwise cancel out the next entry.
    if (wading_ > 0) --wading_;
}

void FootstepSurface::start() {
    // Gives both loops a clip before the first ray is cast.
    use(surface);
}

void FootstepSurface::update() {
    if (wading_ > 0) return use("water");
    const std::string under = floorSurface();
    if (!under.empty()) use(under);
}

std::string FootstepSurface::floorSurface() const {
    if (!services().physics) return {};
    const Vec3 origin = transform().position();
    const auto hit = services().physics->raycastPast(gameObject(), origin, {0, -1, 0}, rayLength);
    if (!hit || !hit->gameObject()) return {};
    // The floor's look is on the collider's object, or (as in the templates) on a child of it.
    const GameObject& floor = *hit->gameObject();
    const MeshRenderer* look = floor.getComponent<MeshRenderer>();
    if (!look) look = floor.getComponentInChildren<MeshRenderer>();
    // A floor without a renderer counts as "concrete", so an empty result means only that no floor
    // was found.
    return std::string(surfaceOfTexture(look ? look->texture.id : std::string_view{}));
}

void FootstepSurface::use(const std::string& next) {
    surface = next;
    for (auto [source, clip] :
         {std::pair{walkSound.get(), walkClipFor(next)}, std::pair{runSound.get(), runClipFor(next)}}) {
        // Runs every frame, so without this test a playing loop would restart each time.
        if (!source || source->clip.id == clip) continue;
        // Read before the stop, so that a silent loop gets its new clip without starting to sound.
        const bool playing = source->isPlaying();
        source->clip.id = clip;
        if (playing) {
            source->stop();
            source->play();
        }
    }
}

} // namespace grim
