// What the front end gets to draw: world matrices that agree with the transforms, the view and projection
// conventions, and the render list taken from a scene (what is left out, the camera order, the defaults).
#include <gtest/gtest.h>

#include <filesystem>

#include "core/LevelWorld.h"
#include "platform/Camera.h"
#include "platform/LevelLoader.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/input/VirtualInput.h"
#include "platform/render/Light.h"
#include "platform/render/Decal.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/RenderList.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiEvents.h"
#include "ui/MobileInput.h"
#include "ui/TouchControls.h"

namespace grim::test {
namespace {

// Compares each axis on its own against an absolute tolerance, so one call can report up to three
// failures. An eps of 0 demands exactly equal numbers, which the particle replay test relies on.
void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// ---- matrices ------------------------------------------------------------------------------------------------

struct Placement {
    const char* what;
    Vec3 parentPosition, parentEuler, parentScale;
    Vec3 childPosition, childEuler, childScale;
};

// GoogleTest finds this overload through the argument's namespace and prints the case by its
// label. Without it a failing case would be shown as raw bytes.
void PrintTo(const Placement& p, std::ostream* os) { *os << p.what; }

class WorldMatrix : public ::testing::TestWithParam<Placement> {};

// Builds a parent and child from the row and holds the matrix against the transform's own point
// conversion, so the two ways of placing an object cannot drift apart. In the turnedParent row,
// for example, yaw 90 carries the child's offset of 1 along x onto world -z, so its origin lands
// at (5, 0, -3).
TEST_P(WorldMatrix, PlacesPointsWhereTheTransformDoes) {
    const Placement& p = GetParam();
    Scene scene;
    GameObject& parent = scene.createObject("Parent");
    parent.transform().localPosition = p.parentPosition;
    parent.transform().localRotation = Quat::fromEuler(p.parentEuler);
    parent.transform().localScale = p.parentScale;
    GameObject& child = scene.createObject("Child", &parent);
    child.transform().localPosition = p.childPosition;
    child.transform().localRotation = Quat::fromEuler(p.childEuler);
    child.transform().localScale = p.childScale;

    const Matrix4 world = worldMatrix(child);
    // The origin shows the translation alone, the next two points show one axis each, and the last
    // mixes all three, so a wrong rotation, scale or skew moves at least one of them.
    for (Vec3 local : {Vec3{}, Vec3{0.5f, 0, 0}, Vec3{0, 0.5f, 0}, Vec3{0.3f, -0.5f, 0.5f}})
        expectNear(world.transformPoint(local), child.transform().transformPoint(local));
    // A negative determinant means the matrix mirrors the object. The y and z scales of every row
    // are positive, so the product of the two x scales decides the sign: -1 times 1 in
    // mirroredChild, positive in the other rows.
    EXPECT_EQ(world.determinant3() < 0, (p.childScale.x * p.parentScale.x < 0));
}

// The trailing lambda turns each label into part of the test's name, so labels must be unique and
// hold only characters allowed in an identifier.
INSTANTIATE_TEST_SUITE_P(Hierarchy, WorldMatrix, ::testing::Values(
    Placement{"alone", {}, {}, {1, 1, 1}, {1, 2, 3}, {10, 20, 30}, {2, 3, 4}},
    Placement{"turnedParent", {5, 0, -2}, {0, 90, 0}, {1, 1, 1}, {1, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    Placement{"scaledParent", {0, 1, 0}, {-15, 0, 0}, {3, 0.3f, 6}, {0, 0.5f, 0}, {0, 45, 0}, {0.5f, 1, 1}},
    Placement{"mirroredChild", {1, 1, 1}, {30, 60, 90}, {1, 2, 1}, {0, 0, 1}, {0, 0, 0}, {-1, 1, 1}}),
    [](const auto& info) { return std::string(info.param.what); });

// All sample points lie at positive z, which fixes the convention that the eye looks along +z and
// that depth grows from -1 at the near plane to 1 at the far plane.
TEST(Projection, LooksAlongForwardWithRightAndUpKept) {
    const Matrix4 proj = Matrix4::perspective(60, 16.f / 9, 0.1f, 100);
    EXPECT_NEAR(proj.transformPoint({0, 0, 0.1f}).z, -1, 1e-4f) << "the near plane is depth -1";
    EXPECT_NEAR(proj.transformPoint({0, 0, 100}).z, 1, 1e-4f) << "the far plane is depth 1";
    EXPECT_GT(proj.transformPoint({1, 0, 5}).x, 0) << "right stays right";
    EXPECT_GT(proj.transformPoint({0, 1, 5}).y, 0) << "up stays up";
    // The top of the view is half the field of view above the axis.
    const float top = 5 * std::tan(30.f * 3.14159265f / 180);
    // tan 30° times 5 is about 2.887, and that height at distance 5 must land on the upper edge, y
    // = 1. This pins the 60 as the full vertical angle in degrees; the aspect ratio has no part in
    // y.
    EXPECT_NEAR(proj.transformPoint({0, top, 5}).y, 1, 1e-4f);
}

// A view has to undo the eye's position first and its turn second; the expected points below would
// come out elsewhere if the two were swapped.
TEST(Projection, AViewTurnsTheWorldIntoTheEyesAxes) {
    // An eye at (2, 1, 0) turned to look along +x: a point 3 m further along x is straight ahead.
    const Matrix4 view = Matrix4::view({2, 1, 0}, Quat::fromEuler(0, 90, 0));
    // The point is (3, 0, 0) away from the eye. Yaw 90 makes world +x the eye's forward axis, so
    // the offset becomes 3 along z with nothing left on x or y.
    expectNear(view.transformPoint({5, 1, 0}), {0, 0, 3});
    expectNear(view.transformPoint({2, 2, 0}), {0, 1, 0});
    // A view followed by its inverse has to give back the point it was fed, here one that lies on
    // none of the axes.
    expectNear((view * view.inverse()).transformPoint({7, -3, 2}), {7, -3, 2});
}

// ---- the render list ---------------------------------------------------------------------------------------

struct SceneKit {
    // The references handed out by the helpers below point into this scene, so they are good only
    // as long as the kit lives.
    Scene scene;
    GameObject& object(const std::string& name, GameObject* parent = nullptr) { return scene.createObject(name, parent); }
    // Sets only what decides the order and the choice of main camera. The component is returned so
    // that a test can change one more property in the same statement.
    Camera& camera(const std::string& name, float depth, const std::string& tag = "Untagged") {
        GameObject& o = object(name);
        o.tag = tag;
        auto& c = o.addComponent<Camera>();
        c.depth = depth;
        return c;
    }
};

// One plain floor is set beside three renderers that must not appear: one on an inactive object,
// one disabled by itself, and one whose own object is active but sits under an inactive parent.
// The scene is never begun, so the list has to be readable from a scene that is only set up.
TEST(RenderList, TakesEveryShownMeshWithItsPlacementAndLooks) {
    SceneKit k;
    GameObject& floor = k.object("Floor");
    floor.transform().localScale = {40, 1, 40};
    floor.layer = 9;
    auto& r = floor.addComponent<MeshRenderer>();
    r.color = {0.5f, 0.5f, 0.5f, 1};
    r.texture.id = "checker";
    r.castShadows = false;
    // The chain goes from the new renderer back to its object, because it is the object that gets
    // switched off here; the next line switches off only the component.
    k.object("Hidden").addComponent<MeshRenderer>().gameObject().setActive(false);
    k.object("Off").addComponent<MeshRenderer>().setEnabled(false);
    GameObject& under = k.object("UnderHidden");
    under.setActive(false);
    k.object("Child", &under).addComponent<MeshRenderer>();

    RenderList list = buildRenderList(k.scene);
    // This has to be an ASSERT, since the next line takes element 0.
    ASSERT_EQ(list.meshes.size(), 1u) << "inactive objects and disabled renderers are left out";
    const RenderMesh& m = list.meshes[0];
    expectNear(m.size, {40, 1, 40});
    // The corner at half a unit is scaled by 40, giving 20 on x and z, so the mesh is taken to
    // reach half a unit either side of its centre.
    expectNear(m.world.transformPoint({0.5f, 0, 0.5f}), {20, 0, 20});
    EXPECT_EQ(m.texture, "checker");
    EXPECT_EQ(m.color, r.color);
    EXPECT_FALSE(m.castShadows);
    EXPECT_EQ(m.layer, 9);
}

// The cameras are created with depths 1, -1, 0, 0 and must come out as Overview, Eyes, AlsoZero,
// Weapon. Eyes and AlsoZero tie at 0, so the sort has to be stable to keep the order in which they
// were created.
TEST(RenderList, CamerasComeInDepthOrderAndTheMainOneIsKnown) {
    SceneKit k;
    k.camera("Weapon", 1).clearFlags = CameraClear::depthOnly;
    k.camera("Overview", -1);
    k.camera("Eyes", 0, "MainCamera").fieldOfView = 75;
    k.camera("AlsoZero", 0);

    RenderList list = buildRenderList(k.scene);
    ASSERT_EQ(list.cameras.size(), 4u);
    EXPECT_EQ(list.cameras[0].depth, -1);
    EXPECT_TRUE(list.cameras[1].isMain) << "equal depths keep hierarchy order";
    EXPECT_FALSE(list.cameras[2].isMain);
    EXPECT_EQ(list.cameras[3].clear, CameraClear::depthOnly);
    // Stops the test before the pointer is followed on the next line.
    ASSERT_NE(list.mainCamera(), nullptr);
    EXPECT_EQ(list.mainCamera()->fieldOfView, 75);
}

// The lamp is created first yet must come second, so the order depends on the kind of light and
// not on the hierarchy. The lamp's kind is never set, which also pins point as the default.
TEST(RenderList, DirectionalLightsComeFirstAndTheSunShinesAlongItsForwardAxis) {
    SceneKit k;
    GameObject& lamp = k.object("Lamp");
    lamp.transform().localPosition = {1, 2, 3};
    lamp.addComponent<Light>().range = 7;
    GameObject& sun = k.object("Sun");
    sun.transform().localRotation = Quat::fromEuler(90, 0, 0); // straight down
    sun.addComponent<Light>().kind = LightType::directional;

    RenderList list = buildRenderList(k.scene);
    ASSERT_EQ(list.lights.size(), 2u);
    EXPECT_EQ(list.lights[0].type, LightType::directional);
    // Pitch 90 turns the forward axis from +z to -y, and the light travels along that axis.
    expectNear(list.lights[0].direction, {0, -1, 0});
    EXPECT_EQ(list.lights[1].type, LightType::point);
    expectNear(list.lights[1].position, {1, 2, 3});
    EXPECT_EQ(list.lights[1].range, 7);
}

// The list is built twice from the same scene, first without a settings component and then with
// one, so the second build has to look the component up afresh.
TEST(RenderList, TheLevelsSettingsOrTheDefaultsDescribeTheAir) {
    SceneKit k;
    const RenderSettings defaults;
    EXPECT_EQ(buildRenderList(k.scene).environment.fogEnd, defaults.fogEnd);
    auto& s = k.object("Environment").addComponent<RenderSettings>();
    s.fog = false;
    s.skyColor = {0, 0, 1, 1};
    RenderEnvironment env = buildRenderList(k.scene).environment;
    EXPECT_FALSE(env.fog);
    EXPECT_EQ(env.skyColor, s.skyColor);
}

// ---- effects ---------------------------------------------------------------------------------------------------

struct FireKit {
    // Must stay declared above the emitter: members are initialised in the order of declaration,
    // and the emitter reference is made from an object in this scene.
    Scene scene;
    ParticleEmitter& emitter;
    // Placement is set here while the scene has not begun. The burst is thrown when the emitter is
    // enabled, so position and rotation have to be in place before the first run().
    explicit FireKit(Vec3 euler = {-90, 0, 0}) : emitter(scene.createObject("Fire").addComponent<ParticleEmitter>()) {
        emitter.gameObject().transform().localPosition = {2, 0, 3};
        emitter.gameObject().transform().localRotation = Quat::fromEuler(euler); // -90: forward is up
    }
    // Begins the scene on the first call only, then plays frames of 0.02 s. Whatever shapes the
    // burst must therefore be set before the first run(); run(0) begins the scene without letting
    // any time pass.
    void run(int frames) {
        if (!scene.running()) scene.begin();
        for (int i = 0; i < frames; ++i) scene.frame(0.02f);
    }
};

TEST(Particles, BurstFliesInsideTheConeThenFallsAndDies) {
    FireKit k;
    k.emitter.burst = 50;
    k.emitter.spread = 20;
    k.emitter.speed = 4;
    k.emitter.lifetime = 1;
    k.run(0); // the burst comes as it is enabled
    ASSERT_EQ(k.emitter.particles().size(), 50u);
    // No frame has run yet, so these are the velocities at launch. Half a degree is allowed on top
    // of the spread of 20 for rounding.
    for (const auto& p : k.emitter.particles())
        EXPECT_LE(angleBetween(p.velocity, Vec3::up()), 20.5f) << "inside the cone around forward";
    k.run(31); // 0.62 s: gravity has turned them
    for (const auto& p : k.emitter.particles()) EXPECT_LT(p.velocity.y, 0);
    // Together with the earlier 31 frames this makes 71 frames or 1.42 s, beyond the longest life.
    k.run(40); // past the longest life (1.25 s)
    EXPECT_TRUE(k.emitter.particles().empty());
}

// With no burst and a life of 100 s, the count depends on the rate alone: 50 frames of 0.02 s at
// 50 a second give 50 particles, give or take one for the rounding of a part-grown particle.
TEST(Particles, RateKeepsThrowingUpToTheCap) {
    FireKit k;
    k.emitter.burst = 0;
    k.emitter.rate = 50;
    k.emitter.lifetime = 100;
    k.run(50); // 1 s
    EXPECT_NEAR(static_cast<int>(k.emitter.particles().size()), 50, 1);
    // Another second would bring the count to about 100, so stopping at exactly 60 shows that the
    // cap holds, even when it is set while the emitter runs.
    k.emitter.maxParticles = 60;
    k.run(50);
    EXPECT_EQ(k.emitter.particles().size(), 60u);
}

// Two separate scenes with the same settings must throw identical particles. Texture and blending
// differ between them on purpose, as looks must not influence the motion.
TEST(Particles, AReplayLooksTheSameAndBecomesBillboards) {
    FireKit a, b;
    a.emitter.rate = b.emitter.rate = 30;
    a.emitter.texture.id = "spark";
    a.emitter.additive = true;
    a.run(40);
    b.run(40);
    ASSERT_EQ(a.emitter.particles().size(), b.emitter.particles().size());
    // The tolerance is 0: a replay has to match to the last bit, not just nearly.
    for (std::size_t i = 0; i < a.emitter.particles().size(); ++i)
        expectNear(a.emitter.particles()[i].position, b.emitter.particles()[i].position, 0);
    const RenderList list = buildRenderList(a.scene);
    ASSERT_EQ(list.billboards.size(), a.emitter.particles().size());
    EXPECT_EQ(list.billboards[0].texture, "spark");
    EXPECT_TRUE(list.billboards[0].additive);
    EXPECT_LT(list.billboards[0].color.a, a.emitter.startColor.a) << "fading over its life";
}

// A decal reaches the render list as an ordinary plane mesh with its decal flag set, and it casts
// no shadow.
TEST(Decals, LieOnTheSurfaceFacingTheObjectsForward) {
    Scene scene;
    GameObject& hole = scene.createObject("Hole");
    hole.transform().localPosition = {0, 1.5f, 9.75f};
    hole.transform().localRotation = Quat::fromEuler(0, 180, 0); // facing back along -z, at a wall's face
    auto& d = hole.addComponent<Decal>();
    d.size = 0.5f;
    d.texture.id = "bullethole";
    const RenderList list = buildRenderList(scene);
    ASSERT_EQ(list.meshes.size(), 1u);
    const RenderMesh& m = list.meshes[0];
    EXPECT_TRUE(m.decal);
    EXPECT_FALSE(m.castShadows);
    EXPECT_EQ(m.shape, MeshShape::plane);
    // The face of a plane points along its local up, while the object faces along its forward, so
    // the matrix must turn one onto the other. Yaw 180 makes forward (0, 0, -1).
    expectNear(m.world.transformDirection(Vec3::up()).normalized(), {0, 0, -1}); // the plane's face
    // A hair in front of the wall, and size across.
    EXPECT_LT(m.world.transformPoint({}).z, 9.75f);
    // With the check above, this allows a lift of less than 0.05 towards the viewer. Some lift is
    // needed, because two surfaces at the same depth would flicker.
    EXPECT_GT(m.world.transformPoint({}).z, 9.7f);
    // Opposite edges of the unit plane, at -0.5 and 0.5, must end up 0.5 apart, which is the
    // decal's size.
    EXPECT_NEAR(distance(m.world.transformPoint({-0.5f, 0, 0}), m.world.transformPoint({0.5f, 0, 0})), 0.5f, 1e-4f);
}

// ---- level data ----------------------------------------------------------------------------------------------

struct MaskCase {
    const char* what;
    // Pasted unquoted into the level text as the value of cullingMask, so it must be valid JSON by
    // itself.
    const char* json;
    // Compared only when ok is true; the failing rows leave it at 0.
    LayerMask bits;
    bool ok;
};

void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.what; }

class CullingMask : public ::testing::TestWithParam<MaskCase> {};

// Loads a level holding a single camera around the row's mask. A bad mask must make the load fail
// with exactly one error that names both the component type and the field, so that a level's
// author can find it.
TEST_P(CullingMask, ReadsLayerNamesAndNumbers) {
    const MaskCase& c = GetParam();
    Scene scene;
    LevelLoader loader;
    std::vector<std::string> errors;
    std::string level = std::string(R"({"objects": [{"name": "Eye", "components": [{"type": "Camera", "cullingMask": )") +
                        c.json + "}]}]}";
    ASSERT_EQ(loader.loadText("Mask.json", level, scene, errors), c.ok) << ::testing::PrintToString(errors);
    if (!c.ok) {
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("Camera.cullingMask"), std::string::npos) << errors[0];
        return;
    }
    EXPECT_EQ(scene.findPath("Eye")->getComponent<Camera>()->cullingMask.bits, c.bits);
}

// The names row expects bits 0 and 11, that is 1 + 2048 = 2049. Bit 31 is the highest allowed, so
// 32 is the first number to be refused.
INSTANTIATE_TEST_SUITE_P(Camera, CullingMask, ::testing::Values(
    MaskCase{"names", R"(["Default", "Weapon"])", layerBit(0) | layerBit(11), true},
    MaskCase{"numbers", "[3, 31]", layerBit(3) | layerBit(31), true},
    MaskCase{"nothing", "[]", 0, true},
    MaskCase{"unknownName", R"(["Sky"])", 0, false},
    MaskCase{"outOfRange", "[32]", 0, false},
    MaskCase{"notAList", R"("Default")", 0, false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(TouchControlsGroup, ShowsItsWidgetsOnlyWhileTouchIsInUse) {
    // Input and log are handed to the world by address, so they are declared before it and are
    // destroyed after it.
    VirtualInput input;
    MemoryLogger log;
    std::vector<std::string> errors;
    auto world = LevelWorld::load(std::filesystem::path(GRIM_CONTENT_DIR) / "scenes" / "Sandbox.json", "Sandbox",
                                  SceneServices{.log = &log, .input = &input}, 1, errors);
    ASSERT_TRUE(world) << ::testing::PrintToString(errors);
    world->begin();
    // Counts the draw items that belong to the object at the path or to anything below it. The
    // draw list is built anew on each call, so the count follows the state left by the latest
    // frame.
    auto drawnUnder = [&](const std::string& path) {
        const GameObject* root = world->scene().findPath(path);
        int n = 0;
        for (const UiDrawItem& item : buildUiDrawList(world->scene()))
            if (&item.graphic->gameObject() == root || item.graphic->gameObject().isDescendantOf(*root)) ++n;
        return n;
    };
    world->scene().frame(0.02f);
    EXPECT_EQ(drawnUnder("HUD/Joystick"), 0);
    EXPECT_EQ(drawnUnder("HUD/Buttons"), 0);

    // A touch (the front end marks touch in use) on the hidden stick still moves it, and from the next
    // frame the controls show.
    input.setTouchInUse(true);
    world->ui().pointerDown(0, {230, 180});
    // Checked before another frame runs: the stick has to answer the touch at once, although its
    // widgets are not drawn yet.
    EXPECT_GT(world->scene().findPath("HUD/Joystick")->getComponent<MobileInput>()->InputV.x, 0.4f);
    world->scene().frame(0.02f);
    EXPECT_EQ(drawnUnder("HUD/Joystick"), 2) << "the base and the knob";
    EXPECT_EQ(drawnUnder("HUD/Buttons"), 10) << "five buttons with their labels";

    // Touch is never marked as out of use here; the key press alone has to hide the controls in
    // the next frame.
    input.setKey(Key::W, true);
    world->scene().frame(0.02f);
    EXPECT_EQ(drawnUnder("HUD/Buttons"), 0) << "the keyboard hides them again";
}

// Checks the shipped level itself, so an edit to its cameras, sun or ground can fail here without
// any change in code. The list is taken straight after loading, without begin().
TEST(ShippedLevel, SandboxShowsItsGroundUnderASunThroughTwoCameras) {
    MemoryLogger log;
    std::vector<std::string> errors;
    auto world = LevelWorld::load(std::filesystem::path(GRIM_CONTENT_DIR) / "scenes" / "Sandbox.json", "Sandbox",
                                  SceneServices{.log = &log}, 1, errors);
    ASSERT_TRUE(world) << ::testing::PrintToString(errors);
    RenderList list = buildRenderList(world->scene());
    ASSERT_EQ(list.cameras.size(), 2u);
    // Cameras are sorted by depth, so the world is drawn first. The weapon camera then clears
    // depth only, which keeps the world's picture and lets layer 11 cover it.
    EXPECT_TRUE(list.cameras[0].isMain);
    EXPECT_FALSE(list.cameras[0].layers.contains(11)) << "the world camera leaves the weapon out";
    EXPECT_EQ(list.cameras[1].clear, CameraClear::depthOnly) << "the weapon camera draws over the world";
    EXPECT_TRUE(list.cameras[1].layers.contains(11));
    ASSERT_FALSE(list.lights.empty());
    EXPECT_EQ(list.lights[0].type, LightType::directional);
    EXPECT_LT(list.lights[0].direction.y, 0) << "the sun shines down";
    EXPECT_GE(list.meshes.size(), 3u) << "floor, ramp and wall at least";
}

} // namespace
} // namespace grim::test
