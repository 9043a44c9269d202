#pragma once
// One offer of the shop panel, bought in two steps: ByuItems checks the player's balance and shows the
// confirm button, Kypit puts a copy of the item into the inventory and takes the price. The balance is
// checked again at Kypit, so two offers confirmed against one balance can never take it below zero; a
// short balance or a full inventory is said on the offer's warning line ("No coins", "Inventory is full")
// and nothing is taken. The balance is stored and saved the moment it is paid.
//
// The kinds differ only in the currency they charge (BuyItem coins, BuyItemPatron the second currency).
// When it starts the offer shows its item's icon and name and its price, and while it shows it marks the
// item "owned" when the player holds one in the inventory or wears one.
#include <cstdint>

#include "items/Item.h"
#include "platform/Component.h"
#include "progress/Currency.h"
#include "ui/Wording.h"

namespace grim {

class AudioSource;
class EquipmentPanel;
class Image;
class Inventory;
class MoneyIvent;
class Text;

class ShopOffer : public Component {
    GRIM_COMPONENT(ShopOffer, Component)
  public:
    static constexpr const char* kNoCoins = "No coins";
    static constexpr const char* kInventoryFull = "Inventory is full";

    std::int32_t price = 0;
    AssetRef item;                         // what is sold ("items/pistol")
    ComponentRef<Inventory> inventory;     // where the bought item goes
    ObjectRef ButtonKypit;                 // the confirm button, shown once the balance suffices
    ComponentRef<Text> TextWarn;           // the offer's warning line
    AssetRef Bia;                          // played once on a purchase
    ObjectRef Player;                      // the object tagged "Player", looked up at start
    ComponentRef<AudioSource> audioSource; // the offer's own, looked up at start
    // How the offer shows itself (all optional).
    ComponentRef<Image> icon;
    ComponentRef<Text> itemName, priceText;
    ObjectRef ownedMarker;                  // shown while the player holds the item
    ComponentRef<EquipmentPanel> equipment; // what the player wears; the player's own when left out

    virtual Currency currency() const = 0;

    void ByuItems(); // first step: is the balance enough?
    void Kypit();    // second step: take the item and pay
    void DestoyText();

    // The item sold, read from the data assets once.
    ItemPtr definition();
    // Whether the player holds the item in the inventory or wears one.
    bool owned() const;

  protected:
    void start() override;
    void update() override;

  private:
    // The player's wallet (the player looked up now if the offer has not started yet).
    MoneyIvent* wallet();
    void warn(const char* text);
    void showName();
    LanguageWatch language_; // the item's name is shown again in a new language
    // The price charged: a price below zero in level data is taken as 0 (logged at start).
    std::int32_t cost() const { return price < 0 ? 0 : price; }
    ItemPtr definition_;
    bool definitionRead_ = false;
};

} // namespace grim
