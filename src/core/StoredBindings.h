#pragma once
// The player's own key and controller bindings, kept under "InputBindings" as their difference from the
// defaults (so buttons added to the defaults later reach old stores). Read once when the game starts and
// stored, and put in force, whenever the controls page changes one.
#include "platform/input/VirtualInput.h"

namespace grim {

class Logger;
class PreferenceStore;

// The defaults with the stored difference over them; the defaults alone (and a log line saying why) when
// the stored text is refused.
InputBindings readStoredBindings(const PreferenceStore& prefs, Logger& log);
// Reads them and puts them in force.
void applyStoredBindings(const PreferenceStore& prefs, VirtualInput& input, Logger& log);
// Stores the difference of `bindings` from the defaults (none: the key is deleted) and puts them in force.
void storeBindings(PreferenceStore& prefs, VirtualInput& input, const InputBindings& bindings);

} // namespace grim
