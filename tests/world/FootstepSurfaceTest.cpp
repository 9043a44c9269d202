// Footsteps by surface: standing on floors of each texture, the player's walk and run loops become that
// surface's sounds; a playing loop goes on with the new floor's sound; wading splashes whatever is below.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"
#include "support/PlayerBody.h"
#include "world/FootstepSurface.h"

namespace grim::test {
namespace {

// Stands a player on floor slabs of different textures and checks which clips the walk and run
// sources are given. floor() lays the slabs, build() makes the player and its two sources, and
// after begin() standAt() moves the player and runs a few frames so that the surface is looked up
// again. One table goes through the textures; the remaining tests cover a change of floor during a
// playing loop, standing over nothing, and wading.
struct FloorCase {
    const char* texture; // "" for a floor with a plain colour
    bool lookOnChild;    // the look on a child of the collider's object, as templates have it
    const char* surface;
};

// Found by the test library through the type's namespace, so a failing case is printed as "wood ->
// wood" and not as raw bytes.
void PrintTo(const FloorCase& c, std::ostream* os) {
    *os << (*c.texture ? c.texture : "plain") << " -> " << c.surface;
}

class SurfaceRig : public ::testing::Test {
  protected:
    Audio audio;
    Scene scene{"Steps", SceneServices{.audio = &audio}};
    // Must stay below scene: members are built in order of declaration, and the physics world is
    // made from the finished scene.
    PhysicsWorld& physics = scene.addSystem<PhysicsWorld>(scene);
    FootstepSurface* steps = nullptr;
    AudioSource *walk = nullptr, *run = nullptr;

    // A 4 x 4 m floor slab centred at x, its top at y = 0.
    void floor(float x, const std::string& texture, bool lookOnChild) {
        GameObject& slab = scene.createObject("Floor" + texture);
        slab.transform().localPosition = {x, -0.5f, 0};
        slab.addComponent<BoxCollider>().size = {4, 1, 4};
        // The collider stays on the slab either way, so with a child the look has to be found
        // below the object that was hit.
        GameObject& looks = lookOnChild ? scene.createObject("Look", &slab) : slab;
        auto& mesh = looks.addComponent<MeshRenderer>();
        if (!texture.empty()) mesh.texture.id = texture;
    }
    // Call before scene.begin(). The physics service is set first, so it is in place before the
    // player's parts are made.
    void build() {
        scene.services().physics = &physics;
        const PlayerBody body = buildPlayerBody(scene);
        // Keeps the player exactly where standAt() puts it, even where there is no floor to hold
        // it up.
        body.body->setKinematic(true);
        GameObject& sounds = scene.createObject("Sounds", body.player);
        walk = &scene.createObject("Walk", &sounds).addComponent<AudioSource>();
        run = &scene.createObject("Run", &sounds).addComponent<AudioSource>();
        // Only the walk source starts with a clip, so the run clip checked later must come
        // entirely from the surface.
        walk->clip.id = "sounds/walk";
        walk->loop = run->loop = true;
        steps = &body.player->addComponent<FootstepSurface>();
        steps->walkSound = walk;
        steps->runSound = run;
    }
    void standAt(float x) {
        steps->transform().localPosition = {x, 0.9f, 0};
        for (int i = 0; i < 3; ++i)
            scene.frame(0.02f);
    }
};

// SurfaceRig is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second test base.
class Steps : public SurfaceRig, public ::testing::WithParamInterface<FloorCase> {};

TEST_P(Steps, TheFloorUnderThePlayerPicksTheSound) {
    floor(0, GetParam().texture, GetParam().lookOnChild);
    build();
    scene.begin();
    standAt(0);
    EXPECT_EQ(steps->surface, GetParam().surface);
    EXPECT_EQ(walk->clip.id, std::string("sounds/step_") + GetParam().surface);
    EXPECT_EQ(run->clip.id, std::string("sounds/step_") + GetParam().surface + "_run");
}

// Several textures share one surface: brick, asphalt and a plain colour sound as concrete, rust as
// metal, dirt and leaves as grass. Rust is also given with a folder in its id, which must not
// prevent the match.
INSTANTIATE_TEST_SUITE_P(
    FootstepSurface, Steps,
    ::testing::Values(FloorCase{"concrete", false, "concrete"}, FloorCase{"brick", false, "concrete"},
                      FloorCase{"asphalt", false, "concrete"}, FloorCase{"", false, "concrete"},
                      FloorCase{"metal", false, "metal"}, FloorCase{"textures/rust", true, "metal"},
                      FloorCase{"wood", true, "wood"}, FloorCase{"grass", false, "grass"},
                      FloorCase{"dirt", false, "grass"}, FloorCase{"leaves", true, "grass"},
                      FloorCase{"gravel", false, "gravel"}, FloorCase{"tiles", false, "tiles"},
                      FloorCase{"water", false, "water"}),
    [](const auto& info) {
        std::string name = std::string(*info.param.texture ? info.param.texture : "plain") +
                           (info.param.lookOnChild ? "_child" : "");
        // Test names may hold only letters, digits and underscores, so "textures/rust" on a child
        // becomes "textures_rust_child". The names must also stay distinct.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

class StepsAcross : public SurfaceRig {};

TEST_F(StepsAcross, APlayingLoopGoesOnWithTheNewFloorAndTheAirKeepsTheLast) {
    floor(0, "wood", false);
    // The slabs are 4 m wide, so they cover -2 to 2 and 8 to 12 without touching, and x = 30 is
    // clear of both.
    floor(10, "tiles", false);
    build();
    scene.begin();
    standAt(0);
    // Only the walk is started, so the test can tell a loop that carries on from one that is
    // started by the change of clip.
    walk->play();
    standAt(10);
    EXPECT_EQ(walk->clip.id, "sounds/step_tiles");
    EXPECT_TRUE(walk->isPlaying()) << "the walk goes on, now on tiles";
    EXPECT_FALSE(run->isPlaying()) << "a quiet loop stays quiet";
    standAt(30); // over nothing: a jump or a fall
    EXPECT_EQ(steps->surface, "tiles");
}

TEST_F(StepsAcross, WadingSplashesUntilThePlayerLeavesTheWater) {
    floor(0, "concrete", false);
    build();
    scene.begin();
    standAt(0);
    // Sent as a message to the player's object, so the component must answer to this name. The
    // floor below remains concrete throughout, which makes the splash come from the wading alone.
    steps->gameObject().sendMessage("EnterWater");
    standAt(0);
    EXPECT_EQ(walk->clip.id, "sounds/step_water");
    steps->gameObject().sendMessage("ExitWater");
    standAt(0);
    EXPECT_EQ(walk->clip.id, "sounds/step_concrete");
}

} // namespace
} // namespace grim::test
