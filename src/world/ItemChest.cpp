/*
 * Each VzatPredmet message puts one copy of an item definition into an inventory, and the object
 * is destroyed when a positive `amount` reaches zero. A use takes its destination from
 * targetInventory() and its item from definition(), and lowers the count only after AddItem() has
 * accepted the copy. start() looks up the warning line and the inventory ahead of time and scales
 * ammunition to the difficulty.
 */
#include "world/ItemChest.h"

#include "items/Inventory.h"
#include "items/Item.h"
#include "items/PatronItem.h"
#include "platform/DataAssetLibrary.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/ui/Text.h"
#include "player/Character.h"
#include "progress/Difficulty.h"
#include "ui/WarningLine.h"

namespace grim {

GRIM_REGISTER(ItemChest) {
    t.field("item", &ItemChest::item, "the item definition handed out, one copy per use (\"items/medkit\")");
    t.field("amount", &ItemChest::amount,
            "copies left (of ammunition: scaled to the difficulty at start); the last one taken removes the "
            "chest; 0 or less hands out copies without end");
    t.field("inventory", &ItemChest::inventory,
            "the inventory filled; left out: the player's (the Character's Inventory on the object tagged "
            "\"Player\")");
    t.field("TextWarn", &ItemChest::TextWarn, "the warning line; left out: the object tagged \"TextWarn\"");
    t.field("caption", &ItemChest::caption, "what the use prompt says while the chest is looked at");
    t.message("VzatPredmet", &ItemChest::VzatPredmet);
    t.messageAndMethod("DestroyTex", &ItemChest::DestroyTex);
}

void ItemChest::start() {
    if (!TextWarn) TextWarn = scene().findWithTag("TextWarn");
    // Called for its side effect: the inventory it finds is remembered in `inventory`.
    targetInventory();
    scaleAmmunitionOnce();
}

void ItemChest::scaleAmmunitionOnce() {
    if (scaled_) return;
    // Set before the early return, so the count is considered once only; scaling an already scaled
    // count would compound the change.
    scaled_ = true;
    // An endless chest stays endless; a chest without its item says so at its first use.
    if (amount <= 0 || item.empty()) return;
    const auto what = services().assets->get<Item>(item.id, scene().log());
    // The cast gives null both for other kinds of item and for a definition that was not found,
    // and `amount` then stays as designed.
    if (std::dynamic_pointer_cast<PatronItem>(what))
        amount = Difficulty(*services().prefs).ammunition(amount);
}

Inventory* ItemChest::targetInventory() {
    if (inventory) return inventory.get();
    // A player without a Character, or whose Character has no Inventory, falls through to the
    // search of the whole scene.
    if (GameObject* player = scene().findWithTag("Player"))
        if (const Character* character = player->getComponent<Character>(); character && character->Inventory)
            return (inventory = character->Inventory).get();
    // No player's inventory: the first one in the scene, hidden or not, is all there is to fill.
    if (Inventory* first = scene().findComponent<Inventory>(true)) {
        // Remembered just as the player's would be, so later uses fill the same inventory without
        // searching again.
        inventory = first;
        logOnce(LogLevel::Warning, gameObject().path() + ": ItemChest: no player's inventory; filling " +
                                       first->gameObject().path());
        return first;
    }
    logOnce(LogLevel::Warning, gameObject().path() + ": ItemChest: no inventory to fill");
    return nullptr;
}

std::shared_ptr<Item> ItemChest::definition() {
    if (item.empty()) {
        logOnce(LogLevel::Error, gameObject().path() + ": ItemChest: no item to hand out");
        return nullptr;
    }
    auto found = services().assets->get<Item>(item.id, scene().log());
    if (!found) logOnce(LogLevel::Error, gameObject().path() + ": ItemChest: no item \"" + item.id + "\"");
    return found;
}

void ItemChest::VzatPredmet() {
    if (emptied_) return; // the last copy went this frame; the chest goes at its end
    Inventory* into = targetInventory();
    // Fetched before either result is tested, so one use logs both a missing inventory and a
    // missing item.
    const auto what = definition();
    if (!into || !what) return;
    // A refused copy is simply let go. The count has not been touched yet, so the chest still
    // holds as many as before.
    if (!into->AddItem(what->GetCopy())) {
        warn(kInventoryFull);
        return;
    }
    // A chest of 0 or less is endless and keeps its count (lowering it would only run it down to overflow).
    if (amount <= 0) return;
    if (--amount == 0) {
        // Needed because `amount` is now 0, which the test above reads as endless: without the
        // flag, a second use in the same frame would hand out an extra copy.
        emptied_ = true;
        scene().destroy(gameObject());
    }
}

Text* ItemChest::warningText() const {
    // Null when there is no warning object or it carries no Text, so both callers test the result.
    return TextWarn ? TextWarn->getComponent<Text>() : nullptr;
}

void ItemChest::warn(const char* text) {
    if (Text* line = warningText()) WarningLine::show(*line, text);
}

void ItemChest::DestroyTex() {
    if (Text* line = warningText()) line->text.clear();
}

} // namespace grim
