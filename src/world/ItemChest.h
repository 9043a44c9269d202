#pragma once
// A chest holding `amount` copies of one item. The player looks at it and uses it (the interaction ray's
// chest target calls VzatPredmet): one copy goes into the player's inventory and the count drops; the last
// copy taken removes the chest. A full inventory keeps the copy in the chest and says "Inventory is full"
// on the warning line for two seconds. A chest set up with `amount` 0 or less hands out copies without end.
// A chest of ammunition (an item that is a PatronItem) holds its designed count scaled to the chosen
// difficulty (rounded, at least 1), worked out once when it starts or is first used.
//
// The inventory filled is the player's (the Character's Inventory on the object tagged "Player"), looked
// up when the chest starts and again at a use while none is known; only a level without a player's
// inventory falls back to the first Inventory in the scene, and says so in the log.
#include <memory>
#include <string>

#include "platform/Component.h"

namespace grim {

class Inventory;
class Item;
class Text;

class ItemChest : public Component {
    GRIM_COMPONENT(ItemChest, Component)
  public:
    static constexpr const char* kInventoryFull = "Inventory is full";

    AssetRef item;                      // the item handed out ("items/medkit")
    int amount = 1;                     // copies left; 0 or less: without end
    ComponentRef<Inventory> inventory;  // the player's inventory; found at set-up when left out
    ObjectRef TextWarn;                 // the warning line; the object tagged "TextWarn" when left out
    std::string caption = "Open chest"; // what the use prompt says while the chest is looked at

    // Hands one copy to the player.
    void VzatPredmet();
    // Empties the warning line now.
    void DestroyTex();

  protected:
    void start() override;

  private:
    Inventory* targetInventory();
    std::shared_ptr<Item> definition();
    Text* warningText() const;
    void warn(const char* text);

    void scaleAmmunitionOnce();

    bool emptied_ = false; // the last copy went; the chest is on its way out
    bool scaled_ = false;  // `amount` is the count at the chosen difficulty
};

} // namespace grim
