/*
 * Runs one shop offer from display to payment. At start it resolves the player, the sound source
 * and the item's definition and fills in the labels; from then on each update refreshes the owned
 * marker. The two purchase steps both go through wallet(), cost() and the derived class's
 * currency(), so the check and the charge use the same figures.
 */
#include "progress/ShopOffer.h"

#include <algorithm>

#include "items/EquipmentPanel.h"
#include "items/Inventory.h"
#include "platform/DataAssetLibrary.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/Character.h"
#include "progress/MoneyIvent.h"
#include "ui/WarningLine.h"
#include "ui/Wording.h"

namespace grim {

GRIM_REGISTER(ShopOffer) {
    t.field("price", &ShopOffer::price, "price in the offer's currency");
    t.field("item", &ShopOffer::item, "the item sold (\"items/pistol\")");
    t.field("inventory", &ShopOffer::inventory, "where the bought item goes: the player's inventory");
    t.field("ButtonKypit", &ShopOffer::ButtonKypit, "the confirm button, hidden until the balance suffices");
    t.field("TextWarn", &ShopOffer::TextWarn, "the offer's warning line");
    t.field("Bia", &ShopOffer::Bia, "played once on a purchase");
    t.field("Player", &ShopOffer::Player, "the player, whose wallet pays; looked up by tag at start");
    t.field("audioSource", &ShopOffer::audioSource, "the offer's own sound source; looked up at start");
    t.field("icon", &ShopOffer::icon, "shows the item's icon");
    t.field("itemName", &ShopOffer::itemName, "shows the item's name");
    t.field("priceText", &ShopOffer::priceText, "shows the price");
    t.field("ownedMarker", &ShopOffer::ownedMarker, "shown while the player holds the item");
    t.field("equipment", &ShopOffer::equipment, "what the player wears; the player's own when left out");
    t.method("ByuItems", &ShopOffer::ByuItems);
    t.method("Kypit", &ShopOffer::Kypit);
    t.method("DestoyText", &ShopOffer::DestoyText);
}

// The flag is set before the lookup and kept apart from the result, so an item that is unset or
// not found is not looked up again on later calls.
ItemPtr ShopOffer::definition() {
    if (!definitionRead_) {
        definitionRead_ = true;
        if (!item.empty()) definition_ = services().assets->get<Item>(item.id, scene().log());
    }
    return definition_;
}

void ShopOffer::start() {
    // A tagged player replaces the one set in the level; when none is found, the level's reference
    // stays.
    if (GameObject* player = scene().findWithTag("Player")) Player = player;
    audioSource = getComponent<AudioSource>();
    if (price < 0) {
        logOnce(LogLevel::Warning,
                gameObject().name + ": price " + std::to_string(price) + " is below 0; taken as 0");
        // Corrected before the label is written below, so a price of -5 is shown as 0, the same
        // amount cost() charges.
        price = 0;
    }
    const ItemPtr sold = definition();
    if (!sold) logOnce(LogLevel::Error, gameObject().name + ": the offer sells no item");
    if (!inventory)
        logOnce(LogLevel::Error, gameObject().name + ": the offer has no inventory to put the item in");
    if (sold && icon && !sold->Icon.empty()) icon->sprite = sold->Icon;
    showName();
    // Has showName run again on a language change; the definition is kept, so only the words are
    // looked up anew.
    language_.follow(services(), this, &ShopOffer::showName);
    if (priceText) priceText->text = std::to_string(price);
}

void ShopOffer::update() {
    if (!ownedMarker) return;
    const bool held = owned();
    // The marker is switched only when the answer changes, though ownership is checked on each
    // update.
    if (ownedMarker->activeSelf() != held) ownedMarker->setActive(held);
}

// Retries the player lookup while the reference is empty. Returns null when there is no player or
// no wallet on it, so callers must check before paying.
MoneyIvent* ShopOffer::wallet() {
    if (!Player)
        if (GameObject* player = scene().findWithTag("Player")) Player = player;
    MoneyIvent* found = Player ? Player->getComponent<MoneyIvent>() : nullptr;
    if (!found)
        logOnce(LogLevel::Error, gameObject().name + ": the player has no wallet (MoneyIvent) to pay with");
    return found;
}

void ShopOffer::showName() {
    const ItemPtr sold = definition();
    if (sold && itemName) itemName->text = Wording(services()).words(sold->ItemName);
}

void ShopOffer::warn(const char* text) {
    if (TextWarn) WarningLine::show(*TextWarn, text);
}

void ShopOffer::ByuItems() {
    MoneyIvent* payer = wallet();
    if (!payer) return;
    // A balance equal to the cost is enough: 100 coins buy an item priced at 100.
    if (payer->balance(currency()) < cost()) {
        warn(kNoCoins);
        return;
    }
    if (ButtonKypit) ButtonKypit->setActive(true);
}

void ShopOffer::Kypit() {
    MoneyIvent* payer = wallet();
    const ItemPtr sold = definition();
    if (!payer || !sold || !inventory) return;
    // Another offer may have spent the balance since the first step.
    if (payer->balance(currency()) < cost()) {
        // Hiding the button sends the player back through ByuItems before another try.
        if (ButtonKypit) ButtonKypit->setActive(false);
        warn(kNoCoins);
        return;
    }
    // The item goes in before the price is taken, so a refused item costs nothing. The confirm
    // button stays shown in that case, and the purchase can be tried again once there is room.
    if (!inventory->AddItem(sold->GetCopy())) {
        warn(kInventoryFull);
        return;
    }
    payer->Spend(currency(), cost());
    if (ButtonKypit) ButtonKypit->setActive(false);
    if (audioSource && !Bia.empty()) audioSource->playOneShot(Bia);
}

void ShopOffer::DestoyText() {
    if (TextWarn) TextWarn->text.clear();
}

// Being const, this reads definition_ directly instead of loading it, so the answer is false until
// definition() has run, which start() sees to.
bool ShopOffer::owned() const {
    if (!definition_) return false;
    const std::string& id = definition_->ID();
    if (inventory && inventory->ItemCount(id) > 0) return true;
    // The offer's own equipment reference wins; the player's character is asked only when that is
    // empty.
    const EquipmentPanel* worn = equipment.get();
    if (!worn && Player)
        if (const Character* character = Player->getComponent<Character>())
            worn = character->equipmentPanel.get();
    if (!worn) return false;
    // Slots may be null or hold nothing, so both are tested before the IDs are compared.
    return std::any_of(worn->EquipmentSlots.begin(), worn->EquipmentSlots.end(),
                       [&](const auto& slot) { return slot && slot->Item() && slot->Item()->ID() == id; });
}

} // namespace grim
