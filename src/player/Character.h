#pragma once
// The player's hub. Its vital side: hit points mirrored every frame into the protected "HP" entry (the only
// way the rest of the level learns the player died), damage from zombie strikes, blasts and the "damage"
// message, the red damage overlay, the death sequence, the reaction to the finish panel, and which weapon
// object is shown from the stored "Weapons" slot.
//
// Its stats (Strength, Agility, Intelligence, Vitality) take the modifiers of equipped items and timed
// buffs; UpdateStatValues works out what they change in play: agility the walking and running speed,
// strength melee damage, vitality the harm of a zombie's strike (which the difficulty scales too).
// Intelligence is shown only.
//
// Its inventory side (CharacterInventory.cpp) turns slot events into actions: a tap uses, equips or loads
// an item; dragging moves, stacks or swaps items between slots of the inventory, the equipment panel and
// an open stash; a drop on the drop area asks before the item is thrown into the world; while a stash is
// open a tap moves one unit across. The item save manager loads the items when the character starts and
// writes them when they changed, when the game asks for a save and when the character goes.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ProtectedPrefs.h"
#include "platform/CharacterStat.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/physics/OverlapCounter.h"
#include "platform/Math.h"

namespace grim {

class ControllerTime;
class Image;
class Text;
class AudioSource;
class EquippableItem;
class Item;
class BaseItemSlot;
class Inventory;
class ItemContainer;
class EquipmentPanel;
class DropItemArea;
class QuestionDialog;
class ItemTooltip;
class ItemSaveManager;

class Character : public Component {
    GRIM_COMPONENT(Character, Component)
public:
    // Hit points a strike of a zombie's "Ydar" volume, and the "damage" message, take away.
    static constexpr int kStrikeDamage = 13;
    static constexpr int kMessageDamage = 60;
    static constexpr int kWeaponsHidden = 20; // the "Weapons" value stored when the held weapon is dropped

    ComponentRef<ControllerTime> ContrTime; // the level's pause-and-panel controller
    std::vector<ObjectRef> UiClosedPause;    // interface hidden at death and at the finish
    ComponentRef<Image> damag;               // the full-screen damage overlay
    float a2 = 0;                            // overlay alpha: recent damage; kept within 0..5
    float r = 0, g = 0, b = 0;               // overlay colour, taken from the image at start
    int HP = 50;                             // replaced from the store at start
    ComponentRef<Text> txtHP;
    AssetRef healtGol;                       // spawned where the player dies
    ObjectRef TurnLook;                      // the look control
    ComponentRef<Text> TextWarn;             // the one-line warning text
    ObjectRef FinishPanel;
    ObjectRef Invent, InvButton;             // the inventory window and its button
    std::vector<ObjectRef> weapons;          // at least 14: entries 0..13 follow the slot table
    int a = 0;                               // the slot value last read from "Weapons"
    ComponentRef<AudioSource> audioSource;   // found on the player at start
    // ---- the inventory side
    ComponentRef<grim::Inventory> Inventory;          // the player's inventory
    ComponentRef<EquipmentPanel> equipmentPanel;      // what the player wears; drops on it equip
    ComponentRef<Image> draggableItem;                // follows the pointer with the dragged item's icon
    ComponentRef<DropItemArea> dropItemArea;          // a drop here asks before throwing the item away
    ComponentRef<QuestionDialog> reallyDropItemDialog;
    ComponentRef<ItemTooltip> itemTooltip;            // shown while the pointer rests on a filled slot
    ComponentRef<BaseItemSlot> dragItemSlot;          // the slot being dragged from (internal)
    ComponentRef<ItemContainer> openItemContainer;    // the open stash (internal)
    AssetRef CloseItem;                               // played when an item is used, equipped or loaded
    ComponentRef<ItemSaveManager> itemSaveManager;    // loads and saves the player's items; may be empty
    // By the "Weapons" slot number of a weapon item: the carrier's weapon number that draws it (0: none).
    std::vector<int> weaponNumbers;

    static constexpr const char* kMaximumHealth = "Maximum health";
    static constexpr const char* kInvalidChuckType = "Invalid Chuck type";

    // Slot handlers (the inventory's, the equipment panel's and an open stash's events).
    void InventoryRightClick(BaseItemSlot* slot);
    void EquipmentPanelRightClick(BaseItemSlot* slot);
    void BeginDrag(BaseItemSlot* slot);
    void Drag(BaseItemSlot* slot);
    void EndDrag(BaseItemSlot* slot);
    void Drop(BaseItemSlot* target);
    void TransferToItemContainer(BaseItemSlot* slot);
    void TransferToInventory(BaseItemSlot* slot);
    void ShowTooltip(BaseItemSlot* slot);
    void HideTooltip(BaseItemSlot* slot);
    // Throws the slot's item away (one pick-up per unit) and empties the slot.
    void DestroyItemInSlot(BaseItemSlot* slot);
    // The drag ended on the drop area: asks before throwing the dragged item away.
    void DropItemOutsideUI();
    // A stash opens or closes beside the inventory (ItemStash calls these).
    void OpenItemContainer(ItemContainer& container);
    void CloseItemContainer(ItemContainer& container);
    // Uses the first consumable healing item of the bag, by the same rules as a tap ("QuickHeal" key).
    void QuickHeal();
    // Writes the equipment and the inventory files now (the game is about to go to the background or quit).
    void SaveItems();
    // Shows a warning on the warning line for two seconds.
    void Warn(std::string text);

    // Base values are level data ("Strength": 10); modifiers come from equipment and buffs.
    CharacterStat Strength{10}, Agility{10}, Intelligence{10}, Vitality{10};

    // What the stats do, relative to each stat's own base value (so only gear and buffs change play):
    static constexpr float kSpeedPerAgility = 0.01f;   // +1 % walking and running speed a point
    static constexpr float kMinSpeedFactor = 0.5f, kMaxSpeedFactor = 1.5f;
    static constexpr float kMeleePerStrength = 0.02f;  // +2 % melee damage a point
    static constexpr float kMinMeleeFactor = 0.5f, kMaxMeleeFactor = 2.0f;
    static constexpr float kGuardPerVitality = 0.02f;  // -2 % strike damage a point
    static constexpr float kMaxGuard = 0.5f;           // at most half a strike is kept off

    // Raised when a zombie's strike lands, with where the strike volume stood (world position).
    Event<Vec3> OnStruck;

    // The "damage" message, and blasts that reach the player.
    void damage();
    // Shows the weapon object of the stored "Weapons" slot (13 → entry 0, 1..12 → itself, 14 → entry 13,
    // 20 → none at all, anything else → none of 0..13).
    void Weapons();
    void AdjustColor();
    void DestroyTex();
    // Works out again what the stats change in play; called whenever a modifier comes or goes.
    void UpdateStatValues();
    // Walking and running speed caps are multiplied by this (agility).
    float speedFactor() const { return speedFactor_; }
    // Melee damage is multiplied by this (strength).
    float meleeDamageFactor() const { return meleeDamageFactor_; }
    // Hit points one "Ydar" strike takes (13, less with vitality, scaled to the difficulty, at least 1).
    int strikeDamage() const { return strikeDamage_; }

    // Puts on an item: its eight bonuses become modifiers sourced by the item (flat points Flat,
    // percentages PercentAdd). Equipping the same item again changes nothing.
    void Equip(EquippableItem& item);
    // Takes it off: exactly its modifiers go.
    void Unequip(EquippableItem& item);
    // A modifier of Agility for `seconds` of game time (an item's buff), taken off by the routine
    // "RemoveBuff". `keepAlive` is what the modifier's source belongs to, held while the buff lasts.
    void AddTimedModifier(const StatModifier& modifier, float seconds, std::shared_ptr<const Item> keepAlive = {});

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    void onDisable() override;
    void onDestroy() override;

private:
    // Strike volumes now inside the player, counted per entry: a strike that reaches both the body and
    // the trigger volume hurts once. A volume that is switched off, hidden or removed leaves with an exit
    // like one that moves away.
    OverlapCounter strikesInside_;
    void die();
    void hideForPanels();
    // The protected store, kept so its memory of the hashed keys lasts: "HP" is written every frame.
    ProtectedPrefs& store();
    std::optional<ProtectedPrefs> store_;
    bool dead_ = false;

    // The inventory side (CharacterInventory.cpp).
    void wireInventory();
    void unwireInventory();
    void tendInventory(); // each frame: the bag keys, and a drag whose window closed
    void playCloseItem();
    void wearFromSlot(BaseItemSlot& slot);
    void weaponActivated(int weaponSlot);
    void placeDragImage(Vec2 screen);
    void swapItems(BaseItemSlot& from, BaseItemSlot& target);
    void confirmDrop();
    bool splitDrag_ = false;                  // Shift was held when the drag began
    ComponentRef<BaseItemSlot> pendingDropSlot_; // the slot the throw-away question is about
    std::shared_ptr<Item> pendingDropItem_;   // and what it held when asked
    int pendingDropAmount_ = 0;

    std::vector<CharacterStat*> stats() { return {&Strength, &Agility, &Intelligence, &Vitality}; }
    Routine RemoveBuff(std::uint64_t serial, float seconds);
    void removeBuff(std::uint64_t serial);
    float speedFactor_ = 1, meleeDamageFactor_ = 1;
    int strikeDamage_ = kStrikeDamage;
    // What is worn, kept alive while its modifiers are on the stats (an item no shared pointer owns, made
    // on the stack by a caller, is worn by its address alone).
    struct Worn {
        const EquippableItem* item;
        std::shared_ptr<const Item> keepAlive;
    };
    std::vector<Worn> worn_;
    std::vector<Worn>::iterator findWorn(const EquippableItem& item);
    struct TimedBuff {
        std::uint64_t serial;
        StatModifier modifier;
        std::shared_ptr<const Item> keepAlive;
    };
    std::vector<TimedBuff> buffs_;
    std::uint64_t nextBuffSerial_ = 1;
};

} // namespace grim
