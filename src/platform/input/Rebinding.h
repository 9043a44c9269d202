#pragma once
// Changing one binding of the table, as the controls page does. The whole table is one group: a key, a
// controller button or a trigger serves one button (or one side of an axis) at a time, so binding it to
// one takes it from whichever other had it, and the caller can say which.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/input/VirtualInput.h"

namespace grim {

// One thing that holds keys: a named button, or the positive or negative side of an axis.
struct BindingSlot {
    enum class Part : std::uint8_t { Button, Positive, Negative };
    std::string name;
    Part part = Part::Button;
    bool operator==(const BindingSlot&) const = default;
};

// Every slot of the table: the buttons, then each axis's sides, by name.
std::vector<BindingSlot> slotsOf(const InputBindings& bindings);
bool hasSlot(const InputBindings& bindings, const BindingSlot& slot);
// The slot's keys; none for a slot the table lacks.
std::vector<Key> keysOf(const InputBindings& bindings, const BindingSlot& slot);

// The slot's keys become `key` alone. Every other slot that had the key loses it; those are returned, in
// table order. Nothing changes for a slot the table lacks.
std::vector<BindingSlot> bindKey(InputBindings& bindings, const BindingSlot& slot, Key key);
// A button's controller input (its pad buttons and triggers) becomes `heard` alone, a controller button
// or a trigger; every other button that had it loses it (those are returned).
std::vector<BindingSlot> bindPad(InputBindings& bindings, const std::string& button, const HeardInput& heard);

// Takes `key` / the controller input from every slot for which `keep` is false (the conflict step).
std::vector<BindingSlot> takeKey(InputBindings& bindings, Key key,
                                 const std::function<bool(const BindingSlot&)>& keep);
std::vector<BindingSlot> takePad(InputBindings& bindings, const HeardInput& heard,
                                 const std::function<bool(const BindingSlot&)>& keep);

} // namespace grim
