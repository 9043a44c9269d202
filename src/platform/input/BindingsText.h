#pragma once
// The binding table as text, for the player's own bindings in the preference store: one JSON object,
//   {"buttons": {"Jump": {"keys": ["Space"], "mouse": [], "pad": ["South"], "triggers": []}, ...},
//    "axes": {"Horizontal": {"positive": ["D", "Right"], "negative": ["A", "Left"]}, ...}}
// with the names of KeyNames.h. An entry may leave lists out (they keep what they were). Only the keys of
// an axis are in the text: its stick and mouse parts are not the player's to change.
//
// The reader is strict: a button or axis the table lacks, an unknown member, a name that is no key (or no
// mouse button, controller button, trigger) or anything not of the shape above refuses the whole text,
// with the reason, and changes nothing.
#include <optional>
#include <string>
#include <string_view>

#include "platform/input/VirtualInput.h"

namespace grim {

// Every button and every axis's keys, sorted by name (a stable form: the same table, the same text).
std::string bindingsToText(const InputBindings& bindings);

// `base` with the entries the text gives put over it; nothing and the reason in `error` when refused.
std::optional<InputBindings> bindingsFromText(std::string_view text, const InputBindings& base,
                                              std::string& error);

// The entries of `bindings` that differ from `defaults`, as text ("" when none differs). Each differing
// entry is written whole, so reading it onto newer defaults gives back exactly what the player chose,
// while buttons the player never touched (new ones included) keep their defaults.
std::string bindingsDifference(const InputBindings& bindings, const InputBindings& defaults);

// The player's stored difference read onto `defaults`. A key, controller button or trigger the player's
// entries use is taken from every entry the player did not set (a newer default that shares it), so one
// press never does two things. Refused as bindingsFromText is.
std::optional<InputBindings> playerBindings(std::string_view difference, const InputBindings& defaults,
                                            std::string& error);

} // namespace grim
