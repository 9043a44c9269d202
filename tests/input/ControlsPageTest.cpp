// The shipped controls page (ui/controls_page) in a tiny scene: rebinding by clicking a cell and pressing
// a key or controller button, conflicts said on the page, Escape cancelling, reset, and the controller's
// B going back.
#include <filesystem>

#include <gtest/gtest.h>

#include "core/LevelWorld.h"
#include "core/PrefKeys.h"
#include "menu/ControlsPage.h"
#include "menu/KeyBindingRow.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Templates.h"
#include "platform/input/Rebinding.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvents.h"

namespace grim {
namespace {

// Loads a small scene with the shipped templates and works its controls page through a
// VirtualInput and direct button presses. The fixture hands the world pointers to one log, one
// preference store and one input, so a test can report a raw press, run frames, and then compare
// the row labels, the status line and the stored preferences. Input reported between frames is
// acted on when the next frame runs, so a test calls frames() after setting a key or controller
// button and before checking its effect.
constexpr float kFrame = 1.f / 60;
const std::filesystem::path kScene =
    std::filesystem::path(GRIM_TEST_CONTENT_DIR).parent_path() / "input" / "scenes" / "Controls.json";
// The rows by action, as tools/controls_content.py lays them out.
constexpr const char* kRows = "ControlsPage/Frame/View/Rows/";
// Rows are found by position, so moving a row in the layout means changing these names.
constexpr const char* kJump = "Row11";
constexpr const char* kUse = "Row10";

class ControlsPageScene : public ::testing::Test {
  protected:
    // Declared before world on purpose: members are destroyed in reverse order, so the world goes
    // before the services it was given pointers to.
    MemoryLogger log;
    PreferenceStore prefs;
    VirtualInput input;
    TemplateLibrary templates{std::filesystem::path(GRIM_CONTENT_DIR) / "templates", log};
    std::unique_ptr<LevelWorld> world;
    // Belongs to the scene; null until SetUp has found it.
    ControlsPage* page = nullptr;

    void SetUp() override {
        std::vector<std::string> errors;
        world = LevelWorld::load(
            kScene, "Controls",
            SceneServices{.log = &log, .prefs = &prefs, .templates = &templates, .input = &input}, 3, errors);
        // A fatal failure here also keeps the test body from running, so tests may use world and
        // page unchecked.
        ASSERT_TRUE(world) << ::testing::PrintToString(errors);
        world->begin();
        frames(1);
        page = world->scene().findPath("ControlsPage")->getComponent<ControlsPage>();
        ASSERT_NE(page, nullptr);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            world->scene().frame(kFrame);
    }
    // Reads the text a player would see, at a path such as
    // ControlsPage/Frame/View/Rows/Row11/Key/Label. The row and column must exist, as the lookups
    // are used without a null check.
    std::string cell(const char* row, const char* column) {
        return world->scene()
            .findPath(std::string(kRows) + row + "/" + column + "/Label")
            ->getComponent<Text>()
            ->text;
    }
    // Presses the button component itself, with no pointer position involved, then runs one frame.
    void click(const char* row, const char* column) {
        world->scene().findPath(std::string(kRows) + row + "/" + column)->getComponent<Button>()->press();
        frames(1);
    }
    // Press and release get a frame each, so the page sees both edges and the key is up again
    // afterwards.
    void tapKey(Key k) {
        input.setKey(k, true);
        frames(1);
        input.setKey(k, false);
        frames(1);
    }
};

TEST_F(ControlsPageScene, RowsShowTheBindingsInForce) {
    EXPECT_EQ(cell(kJump, "Key"), "Space");
    EXPECT_EQ(cell(kJump, "Pad"), "A");
    // Two sources of one slot share a cell, joined by a slash.
    EXPECT_EQ(cell("Row4", "Key"), "Left Ctrl / Mouse Left");
    EXPECT_EQ(cell("Row4", "Pad"), "RT");
    EXPECT_EQ(cell("Row0", "Pad"), "Left stick");
    // Every row names a slot the table has.
    for (const auto& child : world->scene().findPath("ControlsPage/Frame/View/Rows")->children()) {
        // A child without a KeyBindingRow stops the test; a row naming an unknown slot is reported
        // by its binding text, and the loop goes on.
        auto* row = child->getComponent<KeyBindingRow>();
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(hasSlot(InputBindings::defaults(), row->slot())) << row->binding;
    }
}

TEST_F(ControlsPageScene, AKeyTakenFromAnotherActionMovesAndThePageSaysSo) {
    click(kJump, "Key");
    // The dots mark a cell that is waiting for input.
    EXPECT_EQ(cell(kJump, "Key"), "...");
    tapKey(Key::E);
    EXPECT_EQ(cell(kJump, "Key"), "E");
    EXPECT_EQ(cell(kUse, "Key"), "-");
    EXPECT_EQ(page->status(), "Jump: E; taken from Use / take");
    EXPECT_NE(prefs.GetString(prefkeys::kInputBindings).find("Vzat"), std::string::npos)
        << "the loser is stored too";
    // tapKey left E up, so this is a fresh press, which getButtonDown can report through the new
    // binding.
    input.setKey(Key::E, true);
    frames(1);
    EXPECT_TRUE(input.getButtonDown("Jump")) << "in force at once";
}

TEST_F(ControlsPageScene, EscapeCancelsTheListenAndResetBringsTheDefaultsBack) {
    click(kJump, "Key");
    tapKey(Key::Escape);
    EXPECT_EQ(cell(kJump, "Key"), "Space");
    EXPECT_EQ(page->status(), "Jump unchanged");
    // A cancelled listen must leave the store untouched, not write the unchanged bindings.
    EXPECT_FALSE(prefs.HasKey(prefkeys::kInputBindings));

    click(kJump, "Pad");
    input.setPadButton(PadButton::North, true);
    frames(2);
    EXPECT_EQ(cell(kJump, "Pad"), "Y");
    EXPECT_TRUE(prefs.HasKey(prefkeys::kInputBindings));
    // No frame runs after this press, so the label and the store must both be back by the time it
    // returns.
    world->scene().findPath("ControlsPage/Frame/Reset")->getComponent<Button>()->press();
    EXPECT_EQ(cell(kJump, "Pad"), "A");
    // Reset drops the stored entry instead of saving a copy of the defaults.
    EXPECT_FALSE(prefs.HasKey(prefkeys::kInputBindings));
}

TEST_F(ControlsPageScene, TheControllerWorksThePageAndBGoesBack) {
    input.setPadButton(PadButton::South, true); // focuses the first row's key cell
    frames(1);
    input.setPadButton(PadButton::South, false);
    frames(1);
    // Compares the component's address, so the focus must be on this very cell.
    EXPECT_EQ(world->ui().focus().focused(),
              world->scene().findPath(std::string(kRows) + "Row0/Key")->getComponent<Button>());
    input.setPadButton(PadButton::East, true);
    frames(1);
    EXPECT_FALSE(world->scene().findPath("ControlsPage")->activeSelf());
}

} // namespace
} // namespace grim
