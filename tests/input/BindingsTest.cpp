// The player's own bindings: the text form and its refusals, the stored difference from the defaults,
// rebinding with conflicts, and listening for the next key or controller button.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/PrefKeys.h"
#include "core/StoredBindings.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/input/BindingsText.h"
#include "platform/input/Rebinding.h"

namespace grim {
namespace {

using Part = BindingSlot::Part;

// Builds the changed table the storage tests share. It holds three kinds of change: a key
// replaced, a controller trigger assigned, and a list emptied.
InputBindings changed() {
    InputBindings b = InputBindings::defaults();
    // Replaces Jump's keys rather than adding to them, so Space stops jumping; the input layer
    // test further down relies on that.
    bindKey(b, {"Jump", Part::Button}, Key::J);
    // Key::Unknown and PadButton::Count fill the members that a trigger press does not use; kind
    // tells bindPad to read the axis.
    bindPad(b, "Reload",
            {HeardInput::Kind::PadTrigger, Key::Unknown, PadButton::Count, PadAxis::LeftTrigger});
    // Clearing a list is a change too. The stored difference must be able to say "no mouse
    // button", or Fire2 would get its default back when the table is read.
    b.buttons["Fire2"].mouse = {};
    return b;
}

// Compares tables through their text, so a mismatch shows up as readable output. Running it on the
// defaults and on the changed table covers both filled and emptied lists.
TEST(BindingsText, ReadsBackWhatItWrote) {
    for (const InputBindings& table : {InputBindings::defaults(), changed()}) {
        const std::string text = bindingsToText(table);
        std::string error;
        // Read onto a table that differs everywhere the text speaks.
        InputBindings other = InputBindings::defaults();
        // With the sources wiped from the base table, a default binding found in the result must
        // have come from the text. Had the defaults stayed, a reader that skipped an entry could
        // still pass.
        for (auto& [name, b] : other.buttons)
            b = {};
        // Just the two key lists are cleared; the rest of the axis stays as the defaults have it.
        for (auto& [name, a] : other.axes)
            a.positive = a.negative = {};
        auto back = bindingsFromText(text, other, error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(bindingsToText(*back), text);
    }
    // Two separately built tables must give the same text, so the writer's order may not vary from
    // call to call.
    EXPECT_EQ(bindingsToText(InputBindings::defaults()), bindingsToText(InputBindings::defaults()))
        << "stable";
}

struct Refusal {
    const char* what;
    const char* text;
    // A fragment of the message, matched as a substring, so the wording around it may change
    // without breaking the row.
    const char* reason;
};

class RefusedText : public testing::TestWithParam<Refusal> {};

// Checks each bad text twice: first directly through the parser, then as a stored preference. In
// the second case the player ends up with the plain defaults and the log carries the same reason.
TEST_P(RefusedText, IsRefusedWithTheReasonAndTheDefaultsStay) {
    std::string error;
    EXPECT_FALSE(bindingsFromText(GetParam().text, InputBindings::defaults(), error));
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;

    PreferenceStore prefs;
    MemoryLogger log;
    prefs.SetString(prefkeys::kInputBindings, GetParam().text);
    // The fallback is the complete default table; nothing is kept from a text that was refused.
    EXPECT_EQ(bindingsToText(readStoredBindings(prefs, log)), bindingsToText(InputBindings::defaults()));
    EXPECT_TRUE(log.contains(GetParam().reason));
}

// Some rows use names that exist but are not allowed in that place: "Unknown" names a Key value
// yet cannot be bound, and "LeftX" is a controller axis but no trigger. A misspelt member such as
// "key" is refused as well, not skipped.
INSTANTIATE_TEST_SUITE_P(
    Bindings, RefusedText,
    testing::Values(
        Refusal{"notJson", "{\"buttons\": ", "not JSON"},
        Refusal{"notAnObject", "[1, 2]", "expected an object"},
        Refusal{"unknownPart", R"({"keys": {}})", "unknown member \"keys\""},
        Refusal{"unknownButton", R"({"buttons": {"Fly": {"keys": ["F"]}}})", "no button \"Fly\""},
        Refusal{"unknownAxis", R"({"axes": {"Sideways": {"positive": ["D"]}}})", "no axis \"Sideways\""},
        Refusal{"badKey", R"({"buttons": {"Jump": {"keys": ["Spacebar"]}}})", "\"Spacebar\" is no key"},
        Refusal{"unknownKeyName", R"({"buttons": {"Jump": {"keys": ["Unknown"]}}})", "is no key"},
        Refusal{"badPadButton", R"({"buttons": {"Jump": {"pad": ["Z"]}}})", "is no controller button"},
        Refusal{"stickAsTrigger", R"({"buttons": {"Fire1": {"triggers": ["LeftX"]}}})", "is no trigger"},
        Refusal{"badMouse", R"({"buttons": {"Fire1": {"mouse": ["Fourth"]}}})", "is no mouse button"},
        Refusal{"notAList", R"({"buttons": {"Jump": {"keys": "Space"}}})", "expected a list"},
        Refusal{"numberForName", R"({"buttons": {"Jump": {"keys": [5]}}})", "expected a list of key names"},
        Refusal{"unknownMember", R"({"buttons": {"Jump": {"key": ["J"]}}})", "unknown member \"key\""},
        Refusal{"axisPad", R"({"axes": {"Vertical": {"pad": ["LeftY"]}}})", "unknown member \"pad\""}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(StoredBindings, OnlyTheDifferenceIsStoredAndResetDeletesIt) {
    PreferenceStore prefs;
    VirtualInput input;
    storeBindings(prefs, input, changed());
    const std::string stored = prefs.GetString(prefkeys::kInputBindings);
    // Names are searched for in the raw text: the three that changed() touches must appear, and a
    // sample of untouched ones must not.
    for (const char* name : {"Jump", "Reload", "Fire2"})
        EXPECT_NE(stored.find(name), std::string::npos) << name;
    for (const char* name : {"Fire1", "Vzat", "Horizontal"})
        EXPECT_EQ(stored.find(name), std::string::npos) << name;

    MemoryLogger log;
    EXPECT_EQ(bindingsToText(readStoredBindings(prefs, log)), bindingsToText(changed()));
    EXPECT_EQ(bindingsToText(input.bindings()), bindingsToText(changed())) << "in force at once";

    // A table equal to the defaults leaves no difference, so the preference is deleted rather than
    // stored empty.
    storeBindings(prefs, input, InputBindings::defaults());
    EXPECT_FALSE(prefs.HasKey(prefkeys::kInputBindings));
}

TEST(StoredBindings, NewDefaultButtonsReachOldStoresAndGiveWayToThePlayersChoices) {
    // The difference is taken against the old defaults and then applied to a newer table, as
    // happens when a game update adds buttons.
    const std::string old = bindingsDifference(changed(), InputBindings::defaults()); // Jump on J
    InputBindings newer = InputBindings::defaults();
    newer.buttons["Crouch"] = {{Key::C}, {}, {PadButton::RightStick}, {}};
    newer.buttons["Map"] = {{Key::J}, {}, {}, {}}; // a newer default on the player's key
    std::string error;
    // Crouch clashes with nothing and keeps C. Map's default J is already claimed by the stored
    // Jump, so Map comes out with no key.
    auto mine = playerBindings(old, newer, error);
    ASSERT_TRUE(mine) << error;
    EXPECT_EQ(mine->buttons["Crouch"].keys, std::vector<Key>{Key::C});
    EXPECT_EQ(mine->buttons["Jump"].keys, std::vector<Key>{Key::J});
    EXPECT_TRUE(mine->buttons["Map"].keys.empty()) << "the player's key stays the player's";
}

TEST(StoredBindings, ARemappedKeyDrivesTheButtonThroughTheInputLayer) {
    PreferenceStore prefs;
    MemoryLogger log;
    // Written straight to the preference and not through storeBindings, so the input can learn of
    // the change from applyStoredBindings alone.
    prefs.SetString(prefkeys::kInputBindings, bindingsDifference(changed(), InputBindings::defaults()));
    VirtualInput input;
    applyStoredBindings(prefs, input, log);
    input.setKey(Key::J, true);
    input.beginFrame(0.02f);
    EXPECT_TRUE(input.getButtonDown("Jump"));
    // J goes up and Space goes down before the same frame, so a Jump still held afterwards could
    // come from nothing but the old key.
    input.setKey(Key::J, false);
    input.setKey(Key::Space, true);
    input.beginFrame(0.02f);
    EXPECT_FALSE(input.getButton("Jump")) << "the old key no longer jumps";
    input.setPadAxis(PadAxis::LeftTrigger, 1);
    input.beginFrame(0.02f);
    EXPECT_TRUE(input.getButtonDown("Reload"));
}

// ---- conflicts ----------------------------------------------------------------------------------------

struct Conflict {
    const char* what;
    BindingSlot slot;
    Key key;
    // Compared as a vector, so the order of the losers counts as well as their names.
    std::vector<BindingSlot> losers;
};

class KeyConflicts : public testing::TestWithParam<Conflict> {};

TEST_P(KeyConflicts, MoveTheKeyAndSayWhoLostIt) {
    InputBindings b = InputBindings::defaults();
    const Conflict& c = GetParam();
    EXPECT_EQ(bindKey(b, c.slot, c.key), c.losers);
    EXPECT_EQ(keysOf(b, c.slot), std::vector<Key>{c.key});
    // A loser may keep its other keys; the moved key is what must be gone from it.
    for (const BindingSlot& lost : c.losers) {
        const std::vector<Key> left = keysOf(b, lost);
        EXPECT_EQ(std::count(left.begin(), left.end(), c.key), 0) << lost.name;
    }
}

// Conflicts are found across both kinds of slot: W moves from the Vertical axis to a button, and
// Space from a button to the Horizontal axis.
INSTANTIATE_TEST_SUITE_P(
    Bindings, KeyConflicts,
    testing::Values(Conflict{"free", {"Jump", Part::Button}, Key::J, {}},
                    Conflict{"fromAButton", {"Jump", Part::Button}, Key::E, {{"Vzat", Part::Button}}},
                    Conflict{"fromAnAxis", {"Jump", Part::Button}, Key::W, {{"Vertical", Part::Positive}}},
                    Conflict{
                        "toAnAxis", {"Horizontal", Part::Negative}, Key::Space, {{"Jump", Part::Button}}},
                    Conflict{"itsOwn", {"Run", Part::Button}, Key::RightShift, {}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(PadConflicts, MoveTheButtonOrTrigger) {
    InputBindings b = InputBindings::defaults();
    const HeardInput south{HeardInput::Kind::PadButton, Key::Unknown, PadButton::South};
    EXPECT_EQ(bindPad(b, "Reload", south), (std::vector<BindingSlot>{{"Jump", Part::Button}}));
    EXPECT_EQ(b.buttons["Reload"].pad, std::vector<PadButton>{PadButton::South});
    EXPECT_TRUE(b.buttons["Jump"].pad.empty());
    const HeardInput rt{HeardInput::Kind::PadTrigger, Key::Unknown, PadButton::Count, PadAxis::RightTrigger};
    EXPECT_EQ(bindPad(b, "Fire2", rt), (std::vector<BindingSlot>{{"Fire1", Part::Button}}));
    EXPECT_EQ(b.buttons["Fire2"].padTriggers, std::vector<PadAxis>{PadAxis::RightTrigger});
    // Binding a trigger leaves no controller button on Fire2, so the new input stands alone.
    EXPECT_TRUE(b.buttons["Fire2"].pad.empty());
}

// ---- listening ---------------------------------------------------------------------------------------

struct Listen {
    const char* what;
    ListenFor kind;
    std::function<void(VirtualInput&)> press;
    // Left at its default value in the rows where the press cancels the listen.
    HeardInput heard;
};

class Listening : public testing::TestWithParam<Listen> {};

// The quiet first frame shows that a listen waits. The press then ends it, the result can be taken
// once, and the frame stays marked as used until the next beginFrame.
TEST_P(Listening, HearsTheFirstPressOfItsKindOnce) {
    VirtualInput in;
    in.listenForNext(GetParam().kind);
    in.beginFrame(0.02f);
    EXPECT_TRUE(in.listening());
    EXPECT_FALSE(in.takeHeard());
    GetParam().press(in);
    in.beginFrame(0.02f);
    EXPECT_FALSE(in.listening());
    EXPECT_TRUE(in.inputTakenByListen()) << "menus leave this frame's press alone";
    EXPECT_EQ(in.takeHeard(), GetParam().heard);
    EXPECT_FALSE(in.takeHeard());
    in.beginFrame(0.02f);
    EXPECT_FALSE(in.inputTakenByListen());
}

// Escape cancels both kinds of listen. The controller's East button cancels a key listen, so a
// player holding a controller can back out without reaching for the keyboard.
INSTANTIATE_TEST_SUITE_P(
    Bindings, Listening,
    testing::Values(
        Listen{"key",
               ListenFor::Key,
               [](VirtualInput& in) { in.setKey(Key::K, true); },
               {HeardInput::Kind::Key, Key::K}},
        Listen{"escapeCancels", ListenFor::Key, [](VirtualInput& in) { in.setKey(Key::Escape, true); }, {}},
        Listen{"bCancelsAKeyListen",
               ListenFor::Key,
               [](VirtualInput& in) { in.setPadButton(PadButton::East, true); },
               {}},
        Listen{"padButton",
               ListenFor::Pad,
               [](VirtualInput& in) { in.setPadButton(PadButton::North, true); },
               {HeardInput::Kind::PadButton, Key::Unknown, PadButton::North}},
        Listen{"trigger",
               ListenFor::Pad,
               [](VirtualInput& in) { in.setPadAxis(PadAxis::LeftTrigger, 1); },
               {HeardInput::Kind::PadTrigger, Key::Unknown, PadButton::Count, PadAxis::LeftTrigger}},
        Listen{"escapeCancelsAPadListen",
               ListenFor::Pad,
               [](VirtualInput& in) { in.setKey(Key::Escape, true); },
               {}}),
    [](const auto& info) { return std::string(info.param.what); });

// Escape is the exception, as the rows above show; an ordinary key leaves the listen open and is
// not reported.
TEST(Listening, APadListenIgnoresKeys) {
    VirtualInput in;
    in.listenForNext(ListenFor::Pad);
    in.setKey(Key::K, true);
    in.beginFrame(0.02f);
    EXPECT_TRUE(in.listening());
    EXPECT_FALSE(in.takeHeard());
}

// ---- which device looked -------------------------------------------------------------------------------

TEST(LookDevice, IsTheDeviceOfTheLastLookInput) {
    VirtualInput in;
    EXPECT_EQ(in.lookDevice(), LookDevice::Mouse);
    in.setPadAxis(PadAxis::RightX, 0.9f);
    in.beginFrame(0.02f);
    EXPECT_EQ(in.lookDevice(), LookDevice::Pad);
    in.setPadAxis(PadAxis::RightX, 0);
    in.beginFrame(0.02f);
    EXPECT_EQ(in.lookDevice(), LookDevice::Pad) << "kept while nothing looks";
    // Virtual axes count as touch even though this one shares its name with the mouse axis.
    in.addVirtualAxis("Mouse X", 2);
    in.beginFrame(0.02f);
    EXPECT_EQ(in.lookDevice(), LookDevice::Touch);
    // Vertical motion alone is enough to count as a look.
    in.addMouseMotion({0, 3});
    in.beginFrame(0.02f);
    EXPECT_EQ(in.lookDevice(), LookDevice::Mouse);
    in.setPadAxis(PadAxis::LeftX, 0.9f); // moving is not looking
    in.beginFrame(0.02f);
    EXPECT_EQ(in.lookDevice(), LookDevice::Mouse);
}

} // namespace
} // namespace grim
