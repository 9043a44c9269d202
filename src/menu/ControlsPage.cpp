/*
 * Rebinds one row at a time. A row calls listen, which starts the input's wait for a key or
 * button; update notices when that wait is over and passes the result to heard, which changes the
 * bindings, stores them and rewrites the rows. listeningRow_ marks a listen of this page and is
 * cleared before the result is handled, so each listen is answered once.
 */
#include "menu/ControlsPage.h"

#include "core/StoredBindings.h"
#include "menu/KeyBindingRow.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/Text.h"
#include "ui/GameTexts.h"

namespace grim {

GRIM_REGISTER(ControlsPage) {
    t.field("statusText", &ControlsPage::statusText, "the line that says what a rebinding did");
    t.method("ResetToDefaults", &ControlsPage::ResetToDefaults);
}

void ControlsPage::onEnable() {
    say("");
    refresh();
}

void ControlsPage::onDisable() {
    // The row must be cleared after this test, since listening() reads it; without the stop the
    // input would go on waiting with no page to take the result.
    if (listening()) services().input->stopListening();
    listeningRow_ = nullptr;
}

bool ControlsPage::listening() const {
    return listeningRow_.get() != nullptr;
}

void ControlsPage::refresh() {
    const InputBindings& bindings = services().input->bindings();
    for (KeyBindingRow* row : gameObject().getComponentsInChildren<KeyBindingRow>(true))
        row->show(bindings);
}

void ControlsPage::say(std::string line) {
    status_ = std::move(line);
    if (Text* t = statusText.get()) t->text = status_;
}

std::string ControlsPage::actionOf(const BindingSlot& slot) const {
    // Hidden rows are searched too, and the first row with this slot gives the name.
    for (KeyBindingRow* row : gameObject().getComponentsInChildren<KeyBindingRow>(true))
        if (row->slot() == slot) return Wording(services()).words(row->action);
    return slot.name;
}

void ControlsPage::listen(KeyBindingRow& row, ListenFor what) {
    refresh(); // a listen started over another puts the other row's text back
    listeningRow_ = &row;
    listeningFor_ = what;
    services().input->listenForNext(what);
    row.showListening(what);
    const Wording words(services());
    say(words(what == ListenFor::Key ? texts::pressKey : texts::pressButton, {words.words(row.action)}));
}

void ControlsPage::update() {
    KeyBindingRow* row = listeningRow_.get();
    VirtualInput& input = *services().input;
    // The input ends its wait by itself, so a row that is still set while the input no longer
    // listens means there is an outcome to collect.
    if (!row || input.listening()) return;
    listeningRow_ = nullptr;
    if (std::optional<HeardInput> h = input.takeHeard())
        heard(*row, *h);
    else
        refresh(); // someone else ended the listen
}

void ControlsPage::heard(KeyBindingRow& row, const HeardInput& input) {
    // Nothing was bound, so nothing is stored; the refresh only replaces the prompt in the row's
    // cell with the old binding.
    if (input.kind == HeardInput::Kind::Cancelled) {
        const Wording words(services());
        say(words(texts::bindingUnchanged, {words.words(row.action)}));
        refresh();
        return;
    }
    // This is a copy: the edits below count only once storeBindings gets it.
    InputBindings bindings = services().input->bindings();
    std::vector<BindingSlot> losers;
    std::string label;
    if (input.kind == HeardInput::Kind::Key) {
        losers = bindKey(bindings, row.slot(), input.key);
        label = keyLabel(input.key);
    } else {
        losers = bindPad(bindings, row.binding, input);
        // Cancelled and Key are dealt with above, so whatever is not a PadButton here is labelled
        // as a trigger.
        label =
            input.kind == HeardInput::Kind::PadButton ? padLabel(input.button) : triggerLabel(input.trigger);
    }
    storeBindings(*services().prefs, *services().input, bindings);
    const Wording words(services());
    std::string line = words(texts::boundTo, {words.words(row.action), label});
    // One sentence is added for each slot that lost its key or button, so a binding that takes
    // nothing leaves just the first sentence.
    for (const BindingSlot& lost : losers)
        line += words(texts::takenFrom, {actionOf(lost)});
    say(line);
    refresh();
}

void ControlsPage::ResetToDefaults() {
    // A listen under way is dropped first, so its key cannot be bound over the defaults restored
    // here.
    if (listening()) services().input->stopListening();
    listeningRow_ = nullptr;
    storeBindings(*services().prefs, *services().input, InputBindings::defaults());
    say(Wording(services())(texts::defaultsRestored));
    refresh();
}

} // namespace grim
