/*
 * Edits the binding table in place so that an input moves from one slot to another. bindKey and
 * bindPad check their arguments, write the new input, then call takeKey or takePad to remove it
 * from the other slots and report which ones lost it. The take functions also work alone, with a
 * caller's own rule for who keeps the input.
 */
#include "platform/input/Rebinding.h"

#include <algorithm>

namespace grim {
namespace {

// The pointer leads into the table itself, so writing through it changes the binding; it is null
// when the table lacks the slot.
std::vector<Key>* keyList(InputBindings& b, const BindingSlot& slot) {
    if (slot.part == BindingSlot::Part::Button) {
        auto it = b.buttons.find(slot.name);
        return it == b.buttons.end() ? nullptr : &it->second.keys;
    }
    auto it = b.axes.find(slot.name);
    if (it == b.axes.end()) return nullptr;
    return slot.part == BindingSlot::Part::Positive ? &it->second.positive : &it->second.negative;
}

// Removes each copy of the value and tells whether there was one, which is how the take functions
// know a slot lost something.
template <class T> bool erase(std::vector<T>& list, T value) {
    auto end = std::remove(list.begin(), list.end(), value);
    const bool had = end != list.end();
    list.erase(end, list.end());
    return had;
}

bool isPadInput(const HeardInput& h) {
    if (h.kind == HeardInput::Kind::PadButton) return h.button < PadButton::Count;
    // Sticks are PadAxis values too, so the kind alone does not prove that a trigger was heard.
    return h.kind == HeardInput::Kind::PadTrigger &&
           (h.trigger == PadAxis::LeftTrigger || h.trigger == PadAxis::RightTrigger);
}

} // namespace

std::vector<BindingSlot> slotsOf(const InputBindings& bindings) {
    std::vector<BindingSlot> slots;
    for (const auto& [name, button] : bindings.buttons)
        slots.push_back({name, BindingSlot::Part::Button});
    for (const auto& [name, axis] : bindings.axes) {
        slots.push_back({name, BindingSlot::Part::Positive});
        slots.push_back({name, BindingSlot::Part::Negative});
    }
    return slots;
}

bool hasSlot(const InputBindings& bindings, const BindingSlot& slot) {
    // The cast is sound because keyList just looks up, and nothing is written through the result.
    return keyList(const_cast<InputBindings&>(bindings), slot) != nullptr;
}

std::vector<Key> keysOf(const InputBindings& bindings, const BindingSlot& slot) {
    const std::vector<Key>* keys = keyList(const_cast<InputBindings&>(bindings), slot);
    return keys ? *keys : std::vector<Key>{};
}

std::vector<BindingSlot> takeKey(InputBindings& bindings, Key key,
                                 const std::function<bool(const BindingSlot&)>& keep) {
    std::vector<BindingSlot> losers;
    for (const BindingSlot& s : slotsOf(bindings))
        if (!keep(s) && erase(*keyList(bindings, s), key)) losers.push_back(s);
    return losers;
}

std::vector<BindingSlot> takePad(InputBindings& bindings, const HeardInput& heard,
                                 const std::function<bool(const BindingSlot&)>& keep) {
    std::vector<BindingSlot> losers;
    // Axes are left alone: their stick bindings are not up for taking.
    for (auto& [name, button] : bindings.buttons) {
        const BindingSlot slot{name, BindingSlot::Part::Button};
        if (keep(slot)) continue;
        const bool had = heard.kind == HeardInput::Kind::PadButton ? erase(button.pad, heard.button)
                                                                   : erase(button.padTriggers, heard.trigger);
        if (had) losers.push_back(slot);
    }
    return losers;
}

std::vector<BindingSlot> bindKey(InputBindings& bindings, const BindingSlot& slot, Key key) {
    std::vector<Key>* keys = keyList(bindings, slot);
    // Tested before anything is written. An empty result can mean either a rejected call or a key
    // nobody else had.
    if (!keys || key == Key::Unknown || key >= Key::Count) return {};
    *keys = {key};
    // The other side of the same axis is another slot: putting Horizontal's positive side on A
    // takes A from its negative side.
    return takeKey(bindings, key, [&](const BindingSlot& s) { return s == slot; });
}

std::vector<BindingSlot> bindPad(InputBindings& bindings, const std::string& button,
                                 const HeardInput& heard) {
    auto it = bindings.buttons.find(button);
    if (it == bindings.buttons.end() || !isPadInput(heard)) return {};
    // Both lists go, so a button moved from South to a trigger no longer answers to South.
    it->second.pad.clear();
    it->second.padTriggers.clear();
    if (heard.kind == HeardInput::Kind::PadButton)
        it->second.pad = {heard.button};
    else
        it->second.padTriggers = {heard.trigger};
    const BindingSlot own{button, BindingSlot::Part::Button};
    return takePad(bindings, heard, [&](const BindingSlot& s) { return s == own; });
}

} // namespace grim
