#pragma once
// The panels the bot works while it plays, as a player does with the pointer: the note panel (a note
// read is closed again with the panel's own button), a code terminal's keypad (the terminal's code typed on
// its keys, one tap every kTapFrames frames, then accept; a wrong entry is cancelled first) and an open
// stash (closed with its key: the bot takes nothing from stashes).
//
// Taps are pointer presses and releases on the widget's middle, given to the scene's interface events
// under the bot's own pointer id (kPointer), so the mouse of a person watching a windowed run is left
// alone. A key with no place on screen (a keypad that is no panel) is typed on the keyboard instead
// (digits, Enter, Backspace), which the keypad listens to as well. A panel that takes more taps than a
// player would need is given up: Escape closes a keypad, and the caller hears of it.
//
// The code is read off the terminal: the bot knows the level as a player who has read its notes.
#include <vector>

#include "platform/Ref.h"

namespace grim {

class DoorController;
class ItemStash;
class KeypadPanel;
class GameObject;
class Scene;
class VirtualInput;

class BotPanels {
public:
    static constexpr int kPointer = 7;        // the bot's own pointer, beside the mouse (-1) and touches
    static constexpr int kTapFrames = 6;      // one key tap a tenth of a second
    static constexpr int kSpareTaps = 6;      // taps on a keypad beyond its code's before giving up
    static constexpr int kClosingTaps = 20;   // waits (of kTapFrames) for an accepting keypad to close

    enum class Outcome { none, working, gaveUp };
    // Works the panel open now, if any. While it is `working` the bot stands still; `gaveUp` says a
    // keypad was closed without its code accepted. In `danger` (a zombie close by) an open panel is
    // closed at once and the bot is free to fight (`none`); the keypad's terminal is tried again later.
    Outcome work(Scene& scene, const DoorController* hands, VirtualInput& input, long long frame, bool danger = false);

    // Taps given to panels so far.
    long long taps() const { return taps_; }

private:
    // A pointer tap on an interface widget; false when it has no rect on screen (or there is no interface).
    static bool tapWidget(Scene& scene, const GameObject& widget);
    // Closes the note panel with its button; false when it has none to tap.
    bool closeNote(Scene& scene, const GameObject& note);
    Outcome typeCode(Scene& scene, VirtualInput& input, KeypadPanel& keypad);

    // The level's keypads and stashes, found once per scene (a closed keypad is switched off).
    void findPanels(Scene& scene);
    const Scene* scene_ = nullptr;
    std::vector<ComponentRef<KeypadPanel>> keypads_;
    std::vector<ComponentRef<ItemStash>> stashes_;

    long long lastTap_ = -kTapFrames;
    ObjectRef keypadWorked_; // the keypad typed on, and the taps given it since it opened
    int keypadTaps_ = 0;
    long long taps_ = 0;
};

} // namespace grim
