#include "app/bot/BotPanels.h"

#include <cstddef>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/input/VirtualInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEvents.h"
#include "world/DoorController.h"
#include "world/ItemStash.h"
#include "world/KeypadPanel.h"
#include "world/Terminal.h"

namespace grim {

namespace {

void tapKey(VirtualInput& input, Key key) {
    input.setKey(key, true);
    input.setKey(key, false);
}

// The key the keypad should get next to end up with the terminal's code accepted: cancel a wrong or too
// long entry, else the next digit, else accept.
GameObject* nextKeyOf(const Terminal& t, Key& keyboard) {
    const std::size_t entered = t.cod.size();
    bool rightSoFar = entered <= t.Cod.size();
    for (std::size_t i = 0; rightSoFar && i < entered; ++i) rightSoFar = t.cod[i] == t.Cod[i];
    if (!rightSoFar) {
        keyboard = Key::Backspace;
        return t.canse.get();
    }
    if (entered < t.Cod.size()) {
        const int digit = t.Cod[entered];
        keyboard = static_cast<Key>(static_cast<int>(Key::Num0) + digit);
        return t.digitKey(digit);
    }
    keyboard = Key::Enter;
    return t.Acepts.get();
}

} // namespace

bool BotPanels::tapWidget(Scene& scene, const GameObject& widget) {
    UiEvents* ui = scene.system<UiEvents>();
    if (!ui || !widget.activeInHierarchy()) return false;
    const Rect r = screenRectOf(widget);
    if (r.width <= 0 || r.height <= 0) return false; // outside every canvas: a key in the world
    const Vec2 middle = r.center();
    ui->pointerMove(kPointer, middle);
    ui->pointerDown(kPointer, middle);
    ui->pointerUp(kPointer, middle);
    return true;
}

BotPanels::Outcome BotPanels::typeCode(Scene& scene, VirtualInput& input, KeypadPanel& keypad) {
    Terminal* t = keypad.terminal();
    if (!t) {
        tapKey(input, Key::Escape);
        return Outcome::gaveUp;
    }
    if (keypadWorked_.get() != &keypad.gameObject()) {
        keypadWorked_ = keypad.gameObject();
        keypadTaps_ = 0;
    }
    // Accepted: the keypad closes by itself in a moment; one opened after that is closed by hand.
    if (t->activate && ++keypadTaps_ < kClosingTaps) return Outcome::working;
    if (t->activate) {
        tapKey(input, Key::Escape);
        ++taps_;
        return Outcome::working;
    }
    if (keypadTaps_ > static_cast<int>(t->Cod.size()) + kSpareTaps) {
        tapKey(input, Key::Escape);
        keypadWorked_ = nullptr;
        return Outcome::gaveUp;
    }
    Key keyboard = Key::Enter;
    GameObject* key = nextKeyOf(*t, keyboard);
    if (!key || !tapWidget(scene, *key)) tapKey(input, keyboard);
    ++keypadTaps_;
    ++taps_;
    return Outcome::working;
}

void BotPanels::findPanels(Scene& scene) {
    scene_ = &scene;
    keypads_.clear();
    stashes_.clear();
    for (KeypadPanel* k : scene.findComponents<KeypadPanel>(true)) keypads_.emplace_back(k);
    for (ItemStash* s : scene.findComponents<ItemStash>(true)) stashes_.emplace_back(s);
}

bool BotPanels::closeNote(Scene& scene, const GameObject& note) {
    for (const Button* button : note.getComponentsInChildren<Button>())
        if (button->interactable && tapWidget(scene, button->gameObject())) {
            ++taps_;
            return true;
        }
    return false;
}

BotPanels::Outcome BotPanels::work(Scene& scene, const DoorController* hands, VirtualInput& input, long long frame,
                                   bool danger) {
    if (&scene != scene_) findPanels(scene);
    KeypadPanel* keypad = nullptr;
    for (const auto& k : keypads_)
        if (k && k->isOpen()) keypad = k.get();
    GameObject* note = hands && hands->note && hands->note->activeInHierarchy() ? hands->note.get() : nullptr;
    ItemStash* stash = nullptr;
    for (const auto& s : stashes_)
        if (s && s->isOpen) stash = s.get();
    if (!keypad) keypadWorked_ = nullptr;
    if (!keypad && !note && !stash) return Outcome::none;
    if (danger) {
        // Closed at once, whatever the pace of taps, so the bot can fight.
        if (keypad) tapKey(input, Key::Escape);
        if (note) closeNote(scene, *note);
        if (stash) tapKey(input, stash->openKeyCode);
        keypadWorked_ = nullptr;
        return Outcome::none;
    }
    if (frame - lastTap_ < kTapFrames) return Outcome::working;
    lastTap_ = frame;

    if (keypad) return typeCode(scene, input, *keypad);
    if (note) {
        // Read: closed with its own button (the first that can be pressed on it).
        if (closeNote(scene, *note)) return Outcome::working;
        tapKey(input, Key::Escape); // a panel without a button: the bot plays on with it open
        return Outcome::none;
    }
    tapKey(input, stash->openKeyCode);
    ++taps_;
    return Outcome::working;
}

} // namespace grim
