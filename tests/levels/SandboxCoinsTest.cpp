// The Sandbox's own coin counter: no interaction ray there, so the camera's Coins takes the coin it looks at
// on "Vzat" (past the player's own body) and the heads-up count follows; its wedge is solid to stand on.
#include <gtest/gtest.h>

#include "core/LevelWorld.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/input/VirtualInput.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Text.h"
#include "world/Coins.h"

namespace grim::test {
namespace {

struct Sandbox {
    MemoryLogger log;
    PreferenceStore prefs;
    VirtualInput input;
    std::unique_ptr<LevelWorld> world;

    Sandbox() {
        std::vector<std::string> errors;
        world =
            LevelWorld::load(std::filesystem::path(GRIM_CONTENT_DIR) / "scenes" / "Sandbox.json", "Sandbox",
                             SceneServices{.log = &log, .prefs = &prefs, .input = &input}, 3, errors);
        EXPECT_TRUE(world) << ::testing::PrintToString(errors);
        if (!world) return;
        world->begin();
        frames(10);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world->scene().frame(0.02f);
    }
    Scene& scene() { return world->scene(); }
};

TEST(SandboxCoins, TheCameraTakesTheCoinItLooksAtAndTheCountShows) {
    Sandbox sandbox;
    ASSERT_TRUE(sandbox.world);
    const Coins* counter = sandbox.scene().findComponent<Coins>(true);
    ASSERT_NE(counter, nullptr);
    const Text* count = sandbox.scene().findPath("HUD/Coins")->getComponent<Text>();
    EXPECT_EQ(count->text, "0");
    ASSERT_EQ(sandbox.scene().findAllWithTag("Coins").size(), 3u);
    // A coin held up before the view.
    GameObject* coin = sandbox.scene().findByName("Coin1");
    ASSERT_NE(coin, nullptr);
    const Transform& eye = counter->transform();
    coin->transform().setPosition(eye.position() + eye.forward() * 1.5f);
    sandbox.frames(2);
    sandbox.input.setVirtualButton("Vzat", true);
    sandbox.frames(1);
    sandbox.input.setVirtualButton("Vzat", false);
    sandbox.frames(2);
    EXPECT_EQ(counter->coinsInt, 1);
    EXPECT_EQ(count->text, "1");
    EXPECT_EQ(sandbox.scene().findAllWithTag("Coins").size(), 2u);
}

TEST(SandboxCoins, TheWedgeIsSolidAlongItsSlope) {
    Sandbox sandbox;
    ASSERT_TRUE(sandbox.world);
    const GameObject* wedge = sandbox.scene().findByName("Wedge");
    ASSERT_NE(wedge, nullptr);
    const Vec3 at = wedge->transform().position();
    // Rays straight down meet the slope higher towards its back: 0.6 m rise over 3 m.
    const auto front = sandbox.scene().services().physics->raycast(at + Vec3{0, 2, -1}, {0, -1, 0}, 3);
    const auto back = sandbox.scene().services().physics->raycast(at + Vec3{0, 2, 1}, {0, -1, 0}, 3);
    ASSERT_TRUE(front && back);
    EXPECT_NEAR(front->point.y, at.y + 0.1f, 0.02f);
    EXPECT_NEAR(back->point.y, at.y + 0.5f, 0.02f);
}

} // namespace
} // namespace grim::test
