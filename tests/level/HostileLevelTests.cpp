// Level data made to hurt: numbers too large for the game's floats, chains of templates deep enough to run
// the reader off its stack, templates fanning out into copies of copies, and a level spread so far that its
// navigation grid cannot be counted in int. Each is refused with a clear line, or survived, never a crash.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "core/LevelWorld.h"
#include "platform/LevelLoader.h"
#include "platform/Scene.h"
#include "platform/Templates.h"
#include "platform/navigation/NavigationSystem.h"
#include "support/TempDir.h"

namespace grim {

// Every kind of field that holds floats.
class Beacon : public Component {
    GRIM_COMPONENT(Beacon, Component)
public:
    float range = 1;
    double period = 1;
    Vec2 offset;
    Vec3 aim;
    Quat turn;
    Color tint;
    std::vector<float> pulses;
};

GRIM_REGISTER(Beacon) {
    t.field("range", &Beacon::range);
    t.field("period", &Beacon::period);
    t.field("offset", &Beacon::offset);
    t.field("aim", &Beacon::aim);
    t.field("turn", &Beacon::turn);
    t.field("tint", &Beacon::tint);
    t.field("pulses", &Beacon::pulses);
}

namespace {

void writeFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

std::string level(const std::string& objects) {
    return R"({"objects": [)" + objects + "]}";
}

// ---- numbers ----------------------------------------------------------------------------------------------

struct Outsized {
    const char* what;
    const char* object; // one object entry named "Crate"
    const char* error;  // the first error, exactly
};

class OutsizedNumbers : public ::testing::TestWithParam<Outsized> {};

TEST_P(OutsizedNumbers, AreRefusedNamingTheField) {
    Scene scene;
    LevelLoader loader;
    std::vector<std::string> errors;
    EXPECT_FALSE(loader.loadText("Level1.json", level(GetParam().object), scene, errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front(), GetParam().error);
    EXPECT_TRUE(scene.roots().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Fields, OutsizedNumbers,
    ::testing::Values(
        Outsized{"scale", R"({"name": "Crate", "transform": {"scale": [1e39, 1e39, 1e39]}})",
                 "Level1.json: Crate: transform.scale: expected a finite number, got 1e39"},
        Outsized{"position", R"({"name": "Crate", "transform": {"position": [0, -4e38, 0]}})",
                 "Level1.json: Crate: transform.position: expected a finite number, got -4e38"},
        Outsized{"rotation", R"({"name": "Crate", "transform": {"rotation": [0, 0, 1e300]}})",
                 "Level1.json: Crate: transform.rotation: expected a finite number, got 1e300"},
        Outsized{"float", R"({"name": "Crate", "components": [{"type": "Beacon", "range": 1e39}]})",
                 "Level1.json: Crate: Beacon.range: expected a finite number, got 1e39"},
        Outsized{"Vec2", R"({"name": "Crate", "components": [{"type": "Beacon", "offset": [1e39, 0]}]})",
                 "Level1.json: Crate: Beacon.offset: expected a finite number, got 1e39"},
        Outsized{"Vec3", R"({"name": "Crate", "components": [{"type": "Beacon", "aim": [0, 0, 1e39]}]})",
                 "Level1.json: Crate: Beacon.aim: expected a finite number, got 1e39"},
        Outsized{"Quat", R"({"name": "Crate", "components": [{"type": "Beacon", "turn": [1e39, 0, 0]}]})",
                 "Level1.json: Crate: Beacon.turn: expected a finite number, got 1e39"},
        Outsized{"Color", R"({"name": "Crate", "components": [{"type": "Beacon", "tint": [1, 1, 1, 1e39]}]})",
                 "Level1.json: Crate: Beacon.tint: expected a finite number, got 1e39"},
        Outsized{"array of floats",
                 R"({"name": "Crate", "components": [{"type": "Beacon", "pulses": [1, 1e39]}]})",
                 "Level1.json: Crate: Beacon.pulses: [1]: expected a finite number, got 1e39"}),
    [](const ::testing::TestParamInfo<Outsized>& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(OutsizedNumbers, LargeButFiniteOnesLoad) {
    Scene scene;
    LevelLoader loader;
    std::vector<std::string> errors;
    ASSERT_TRUE(loader.loadText("Level1.json", level(R"({"name": "Crate",
        "transform": {"position": [5e8, 0, -3.4e38], "scale": [1e30, 1, 1]},
        "components": [{"type": "Beacon", "range": 3e38, "period": 1e300}]})"),
                                scene, errors))
        << ::testing::PrintToString(errors);
    const GameObject& crate = *scene.findPath("Crate");
    EXPECT_EQ(crate.transform().localPosition, (Vec3{5e8f, 0, -3.4e38f}));
    EXPECT_EQ(crate.getComponent<Beacon>()->period, 1e300);
}

// ---- templates ------------------------------------------------------------------------------------------

class HostileTemplates : public ::testing::Test {
protected:
    test::TempDir dir;
    MemoryLogger log;
    TemplateLibrary library{dir.path(), log};
    LevelLoader loader{&library};

    bool load(const std::string& objects, std::vector<std::string>& errors, Scene& scene) {
        return loader.loadText("L.json", level(objects), scene, errors);
    }
    // Template `prefix<i>` for i below `count`, each placing `copies` copies of the next as children of its
    // root (or, with `copies` 0, being a copy of the next itself); the last is one plain object.
    void chain(const std::string& prefix, int count, int copies) {
        for (int i = 0; i < count; ++i) {
            std::string next = R"({"template": ")" + prefix + std::to_string(i + 1) + R"("})";
            std::string text;
            if (i + 1 == count) {
                text = R"({"name": "Leaf"})";
            } else if (copies == 0) {
                text = next;
            } else {
                text = R"({"name": "N)" + std::to_string(i) + R"(", "children": [)";
                for (int k = 0; k < copies; ++k) text += (k ? ", " : "") + next;
                text += "]}";
            }
            writeFile(dir / (prefix + std::to_string(i) + ".json"), text);
        }
    }
};

// Runs `body` in a child process first: a crash or a stack overflow there shows as a failure here instead
// of taking the whole test run down. The child exits 0 when the body returns.
#define EXPECT_SURVIVES(body)                                                                                \
    EXPECT_EXIT(                                                                                             \
        {                                                                                                    \
            body;                                                                                            \
            std::_Exit(0);                                                                                   \
        },                                                                                                   \
        ::testing::ExitedWithCode(0), "")

struct Chain {
    const char* what;
    int templates;
    int copies; // 1: each template's root holds a copy of the next; 0: each template is a copy of the next
};

class TemplateChains : public HostileTemplates, public ::testing::WithParamInterface<Chain> {};

TEST_P(TemplateChains, DeeperThanTheLimitAreRefusedWithoutRunningOutOfStack) {
    chain("c", GetParam().templates, GetParam().copies);
    auto loadChain = [&](std::vector<std::string>& errors) {
        Scene scene;
        EXPECT_FALSE(load(R"({"template": "c0", "name": "Chain"})", errors, scene));
        EXPECT_TRUE(scene.roots().empty());
    };
    EXPECT_SURVIVES({
        std::vector<std::string> errors;
        loadChain(errors);
    });
    if (HasFailure()) return;
    std::vector<std::string> errors;
    loadChain(errors);
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "L.json: Chain: template \"c0\": objects nested deeper than 64 levels "
                          "(a template copy counts as one level more)"}));
    // At run time too.
    Scene running{"Running", SceneServices{.log = &log, .templates = &library}};
    EXPECT_EQ(running.instantiateTemplate("c0", {}, Quat::identity()), nullptr);
    EXPECT_TRUE(log.contains("template \"c0\": objects nested deeper than 64 levels"));
}

INSTANTIATE_TEST_SUITE_P(Files, TemplateChains,
                         ::testing::Values(Chain{"each_holding_the_next", 2000, 1},
                                           Chain{"each_a_copy_of_the_next", 2000, 0},
                                           Chain{"just_over_the_limit", 33, 1}),
                         [](const ::testing::TestParamInfo<Chain>& info) {
                             return std::string(info.param.what);
                         });

TEST_F(HostileTemplates, AChainWithinTheLimitLoads) {
    // The level's copy at level 0 puts template i's root at level 2i + 1: 32 templates reach level 63.
    chain("c", 32, 1);
    Scene scene;
    std::vector<std::string> errors;
    ASSERT_TRUE(load(R"({"template": "c0", "name": "Chain"})", errors, scene))
        << ::testing::PrintToString(errors);
    const GameObject* at = scene.findPath("Chain");
    int depth = 0;
    for (; at && at->childCount() > 0; at = at->child(0)) ++depth;
    EXPECT_EQ(depth, 31);
    EXPECT_EQ(at->name, "Leaf");
}

TEST_F(HostileTemplates, ATemplateTooDeepForOnePlaceStillFitsAShallowerOne) {
    chain("c", 32, 1);
    Scene scene;
    std::vector<std::string> errors;
    EXPECT_FALSE(load(R"({"name": "Shelf", "children": [{"name": "Box", "children": [{"template": "c0"}]}]})",
                      errors, scene));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.front(), "L.json: Shelf/Box: template \"c0\": objects nested deeper than 64 levels "
                              "(a template copy counts as one level more)");
    errors.clear();
    EXPECT_TRUE(load(R"({"template": "c0"})", errors, scene)) << ::testing::PrintToString(errors);
}

TEST_F(HostileTemplates, TemplatesPlacingEachOtherInALoopAreRefused) {
    writeFile(dir / "a.json", R"({"name": "A", "children": [{"template": "b"}]})");
    writeFile(dir / "b.json", R"({"name": "B", "children": [{"template": "c"}]})");
    writeFile(dir / "c.json", R"({"template": "a"})");
    Scene scene;
    std::vector<std::string> errors;
    EXPECT_FALSE(load(R"({"template": "a"})", errors, scene));
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front(),
              "L.json: template \"a\": a.json: A: template \"b\": b.json: B: template \"c\": c.json: "
              "template \"a\": the template contains a copy of itself (a -> b -> c -> a)");
    EXPECT_TRUE(scene.roots().empty());
}

TEST_F(HostileTemplates, FanOutIsRefusedBeforeItIsBuilt) {
    // Nine files, each holding ten copies of the next: a copy of the first would be 10^8 objects.
    chain("f", 9, 10);
    const std::uint64_t firstId = Scene().createObject("Before").id();
    Scene scene;
    std::vector<std::string> errors;
    EXPECT_FALSE(load(R"({"name": "Shelf", "children": [{"template": "f0"}]})", errors, scene));
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "L.json: Shelf: template \"f0\": more than 200000 objects in one load "
                          "(every object of every template copy counts)"}));
    EXPECT_TRUE(scene.roots().empty());
    // What was made on the way (the templates that fit, and the one being read when the budget ran out)
    // stays within a small multiple of the budget.
    const std::uint64_t made = Scene().createObject("After").id() - firstId;
    EXPECT_LT(made, 3 * LoadLimits::kMaxObjects);

    // A copy at run time is refused the same way; one within the budget is made.
    Scene running{"Running", SceneServices{.log = &log, .templates = &library}};
    EXPECT_EQ(running.instantiateTemplate("f2", {}, Quat::identity()), nullptr);
    EXPECT_TRUE(log.contains("template \"f2\": more than 200000 objects in one load"));
    GameObject* fits = running.instantiateTemplate("f5", {}, Quat::identity());
    ASSERT_NE(fits, nullptr);
    EXPECT_EQ(fits->childCount(), 10u);
}

TEST_F(HostileTemplates, TheObjectBudgetCountsEveryCopyOfALevel) {
    // A template of 1000 objects: 200 copies make the budget exactly, one object more is too many.
    std::string thousand = R"({"name": "Block", "children": [)";
    for (int i = 1; i < 1000; ++i) thousand += std::string(i > 1 ? ", " : "") + R"({"name": "b"})";
    writeFile(dir / "block.json", thousand + "]}");
    std::string copies;
    for (int i = 0; i < 200; ++i) copies += std::string(i ? ", " : "") + R"({"template": "block"})";
    {
        Scene scene;
        std::vector<std::string> errors;
        EXPECT_TRUE(load(copies, errors, scene)) << ::testing::PrintToString(errors);
        EXPECT_EQ(scene.roots().size(), 200u);
    }
    Scene scene;
    std::vector<std::string> errors;
    EXPECT_FALSE(load(copies + R"(, {"name": "OneMore"})", errors, scene));
    EXPECT_EQ(errors, (std::vector<std::string>{"L.json: OneMore: more than 200000 objects in one load "
                                                "(every object of every template copy counts)"}));
}

// ---- a level spread far and wide --------------------------------------------------------------------------

TEST(FarFlungLevel, RunsWithoutANavigationMeshAndSaysWhy) {
    test::TempDir dir;
    writeFile(dir / "scenes" / "Far.json", level(R"(
        {"name": "Floor", "transform": {"position": [0, -0.5, 0], "scale": [20, 1, 20]},
         "components": [{"type": "BoxCollider"}]},
        {"name": "Outpost", "transform": {"position": [5e8, 0, 5e8]}, "components": [{"type": "BoxCollider"}]},
        {"name": "Slab", "transform": {"position": [0, -3, 0], "scale": [1e30, 1, 1e30]},
         "components": [{"type": "BoxCollider"}]},
        {"name": "Crate", "transform": {"position": [5e8, 3, 5e8]},
         "components": [{"type": "BoxCollider"}, {"type": "Rigidbody"}]})"));
    MemoryLogger log;
    auto play = [&] {
        std::vector<std::string> errors;
        auto world =
            LevelWorld::load(dir / "scenes" / "Far.json", "Far", SceneServices{.log = &log}, 1, errors);
        ASSERT_NE(world, nullptr) << ::testing::PrintToString(errors);
        world->begin();
        for (int i = 0; i < 30; ++i) world->scene().frame(1.f / 60.f);
        EXPECT_FALSE(world->navigation().hasMesh());
    };
    EXPECT_SURVIVES(play());
    if (HasFailure()) return;
    play();
    EXPECT_TRUE(log.contains("one mesh covers at most 4096 cells a side"));
}

} // namespace
} // namespace grim
