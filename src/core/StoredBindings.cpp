/*
 * Loads the player's bindings as a stored text laid over the defaults, and saves them by reducing
 * a full set of bindings back to that text.
 */
#include "core/StoredBindings.h"

#include "core/PrefKeys.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/input/BindingsText.h"

namespace grim {

InputBindings readStoredBindings(const PreferenceStore& prefs, Logger& log) {
    const std::string stored = prefs.GetString(prefkeys::kInputBindings);
    if (stored.empty()) return InputBindings::defaults();
    std::string error;
    std::optional<InputBindings> mine = playerBindings(stored, InputBindings::defaults(), error);
    // A refused text is dropped as a whole, and its entry stays in the store untouched.
    if (mine) return *mine;
    log.warn(error + "; the default bindings are used");
    return InputBindings::defaults();
}

void applyStoredBindings(const PreferenceStore& prefs, VirtualInput& input, Logger& log) {
    input.setBindings(readStoredBindings(prefs, log));
}

void storeBindings(PreferenceStore& prefs, VirtualInput& input, const InputBindings& bindings) {
    const std::string difference = bindingsDifference(bindings, InputBindings::defaults());
    // Bindings equal to the defaults leave no entry, so the next read takes the empty-text path.
    if (difference.empty())
        prefs.DeleteKey(prefkeys::kInputBindings);
    else
        prefs.SetString(prefkeys::kInputBindings, difference);
    input.setBindings(bindings);
}

} // namespace grim
