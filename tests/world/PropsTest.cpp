// Scene props: the spinner, the cleaner of effect pieces and the breakable box.
#include "WorldRig.h"

#include "world/DestroyThiz.h"
#include "world/OpenBox.h"
#include "world/Rotate.h"

namespace grim::test {
namespace {

// Runs three independent prop components for counted frames, where timing is the point: begin()
// already runs the first frame, so the counts start at one. The spinner is checked by its final
// angle, the cleaner by which tagged piece it holds and how many are left, and the box by what
// stands in its place after two damage messages.
class Props : public WorldRig, public ::testing::Test {};

TEST_F(Props, ASpinnerTurnsAHundredDegreesASecondKeepingItsTilt) {
    GameObject& sign = scene.createObject("Sign");
    sign.transform().localRotation = Quat::fromEuler(30, 0, 0);
    sign.addComponent<Rotate>();
    begin(); // the first frame turns it too
    // With the frame from begin() this makes 45 frames of 0.02 s, or 0.9 s, which at 100 degrees a
    // second is a turn of 90.
    frames(44);
    EXPECT_LT(angleBetween(sign.transform().rotation(), Quat::fromEuler(30, 90, 0)), 0.01f);
}

TEST_F(Props, TheCleanerTakesOneMorePieceEachFrameAndRemovesItAFifthOfASecondLater) {
    std::vector<GameObject*> pieces;
    for (int i = 0; i < 3; ++i) {
        pieces.push_back(&scene.createObject("Piece" + std::to_string(i)));
        pieces.back()->tag = "Part";
    }
    DestroyThiz& cleaner = scene.createObject("Cleaner").addComponent<DestroyThiz>();
    begin();
    for (int i = 0; i < 3; ++i) {
        // The first piece was taken in the frame begin() ran, so only the later ones need a new
        // frame.
        if (i > 0) frames(1);
        EXPECT_EQ(cleaner.Particl.get(), pieces[static_cast<std::size_t>(i)]) << "frame " << i + 1;
    }
    const auto left = [&] { return scene.findAllWithTag("Part").size(); };
    frames(7); // 0.2 s after the first was taken
    EXPECT_EQ(left(), 3u);
    // Frame 11 is 0.2 s after frame 1 and removes the first piece. The others, taken in frames 2
    // and 3, go in frames 12 and 13.
    frames(1);
    EXPECT_EQ(left(), 2u);
    frames(2);
    EXPECT_EQ(left(), 0u);
}

TEST_F(Props, ABoxBreaksOnTheSecondDamageAndLeavesItsTemplatesAtItsPlace) {
    GameObject& box = scene.createObject("Box");
    box.transform().localPosition = {3, 0.5f, 2};
    OpenBox& crate = box.addComponent<OpenBox>();
    crate.Item = {{"prefabs/coin"}, {"prefabs/coin"}, {"prefabs/coin"}};
    begin();
    box.sendMessage("damage");
    frames(1);
    // One damage message must leave the box standing.
    EXPECT_EQ(scene.findPath("Box"), &box);
    box.sendMessage("damage");
    frames(1);
    // Looked up by path because the reference box no longer names a living object once the box has
    // broken.
    EXPECT_EQ(scene.findPath("Box"), nullptr);
    const auto coins = scene.findAllWithTag("Coins");
    ASSERT_EQ(coins.size(), 3u);
    for (GameObject* c : coins)
        EXPECT_EQ(c->transform().position(), (Vec3{3, 0.5f, 2}));
}

} // namespace
} // namespace grim::test
