/*
 * Gives the wallets their shared access to the stored balances: a per-frame path that shows and
 * stores a value, and an immediate path that also saves.
 */
#include "progress/Wallet.h"

#include "core/PrefKeys.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/ui/Text.h"
#include "progress/Saturating.h"

namespace grim {

GRIM_REGISTER(Wallet) {}

Wallet* Wallet::firstInScene(const Scene& scene) {
    return scene.findComponent<Wallet>(true);
}

void Wallet::awake() {
    Wallet* first = firstInScene(scene());
    if (first && first != this)
        logOnce(LogLevel::Warning, gameObject().name + ": a second wallet (" + type().name +
                                       ") in the scene besides " + first->gameObject().name + " (" +
                                       first->type().name +
                                       "); both store the balances, so one overwrites the other");
}

void Wallet::creditSecondCurrency(std::int64_t amount) {
    // Starts from the stored balance because this class has no copy of its own. A wallet that
    // keeps one must override this, or its next per-frame write would undo the credit.
    storeAndSave(prefkeys::kMoneySer, addSaturating(store().GetInt(prefkeys::kMoneySer), amount));
}

ProtectedPrefs& Wallet::store() {
    // Built on first use and then kept for later calls.
    if (!store_) store_.emplace(*services().prefs);
    return *store_;
}

void Wallet::showAndStore(const ComponentRef<Text>& text, const char* key, std::int32_t value) {
    if (text) {
        std::string shown = std::to_string(value);
        if (text->text != shown) text->text = std::move(shown);
    }
    store().SetInt(key, value);
}

void Wallet::storeAndSave(const char* key, std::int32_t value) {
    store().SetInt(key, value);
    // Saves the same preference store that store() was built over.
    services().prefs->Save();
}

} // namespace grim
