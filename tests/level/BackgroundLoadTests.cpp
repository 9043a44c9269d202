// A level loaded in the background (LevelLoad) is the level a whole load makes: the same objects and the
// same navigation mesh, cut once on the worker and not again when the level begins. A load dropped at any
// step stops cleanly.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/LevelLoad.h"
#include "core/LevelWorld.h"
#include "platform/GameObject.h"
#include "platform/navigation/NavigationSystem.h"

namespace grim::test {
namespace {

// Loads shipped levels both whole and through LevelLoad, and compares the two worlds. LevelLoad
// advances by repeated step calls until it is ready or failed, reports through a shared SceneLoad
// handle, and gives up the finished world through take. The remaining tests cut that course short
// by destroying the load or failing its handle.
const std::filesystem::path kScenes = std::filesystem::path(GRIM_CONTENT_DIR) / "scenes";

std::unique_ptr<LevelWorld> loadInTheBackground(const std::string& name, std::vector<float>& progress) {
    auto handle = std::make_shared<SceneLoad>(name);
    LevelLoad load(kScenes / (name + ".json"), name, SceneServices{}, 1, {1280, 720}, handle);
    // The bound of 40 steps keeps a load that never finishes from hanging the test run.
    for (int step = 0; step < 40 && !load.ready() && !load.failed(); ++step) {
        load.step(true);
        progress.push_back(handle->progress());
    }
    return load.take();
}

class ShippedLevel : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedLevel, LoadsInTheBackgroundAsItDoesWhole) {
    const std::string name = GetParam();
    std::vector<std::string> errors;
    auto whole = LevelWorld::load(kScenes / (name + ".json"), name, SceneServices{}, 1, errors);
    ASSERT_TRUE(whole) << (errors.empty() ? "" : errors.front());
    whole->begin();

    std::vector<float> progress;
    auto background = loadInTheBackground(name, progress);
    ASSERT_TRUE(background);
    // Progress may stand still between steps but must not fall back; is_sorted accepts equal
    // neighbours.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.back(), SceneLoad::kLoadedProgress);
    background->begin();

    std::size_t wholeObjects = 0, backgroundObjects = 0;
    whole->scene().forEachObject([&](GameObject&) { ++wholeObjects; });
    background->scene().forEachObject([&](GameObject&) { ++backgroundObjects; });
    EXPECT_EQ(backgroundObjects, wholeObjects);
    const NavMeshBuildInfo& a = whole->navigation().lastBuild();
    const NavMeshBuildInfo& b = background->navigation().lastBuild();
    EXPECT_EQ(b.ok, a.ok);
    EXPECT_EQ(b.polygons, a.polygons);
    EXPECT_EQ(b.tiles, a.tiles);
    EXPECT_EQ(b.vertices, a.vertices);
    EXPECT_EQ(b.inputTriangles, a.inputTriangles);
    // The count is read after begin, so 1 means the mesh made during loading was used as it was.
    EXPECT_EQ(background->navigation().meshChanges(), 1) << "the level's start cut the mesh again";
    whole->scene().frame(1.f / 60.f);
    background->scene().frame(1.f / 60.f);
    EXPECT_EQ(background->scene().liveComponentCount(), whole->scene().liveComponentCount());
}

INSTANTIATE_TEST_SUITE_P(Level, ShippedLevel, ::testing::Values("Level1", "MainMenu"));

TEST(LevelLoad, DroppedAtAnyStepStopsAndEndsNothing) {
    for (int steps = 0; steps < 4; ++steps) {
        auto handle = std::make_shared<SceneLoad>("Level1");
        {
            // The inner block destroys the load before the check, while the test's own share keeps
            // the handle alive. With steps at 0, the load is dropped before its first step.
            LevelLoad load(kScenes / "Level1.json", "Level1", SceneServices{}, 1, {1280, 720}, handle);
            for (int i = 0; i < steps; ++i)
                load.step(i % 2 == 0);
        }
        EXPECT_FALSE(handle->done()) << steps;
    }
}

TEST(LevelLoad, StopsWhenItsHandleIsReplaced) {
    auto handle = std::make_shared<SceneLoad>("Level1");
    LevelLoad load(kScenes / "Level1.json", "Level1", SceneServices{}, 1, {1280, 720}, handle);
    load.step(true);
    handle->fail("another scene was asked for");
    // The handle was failed from outside, and after this step the load must count as failed and
    // have no world to give.
    load.step(true);
    EXPECT_TRUE(load.failed());
    EXPECT_FALSE(load.take());
}

} // namespace
} // namespace grim::test
