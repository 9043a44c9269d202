#pragma once
// Item definitions and their kinds. A definition is a data asset (content/items/<name>.json); what a
// container slot holds is an ItemPtr.
//
// Who owns what: the item library owns the definitions (as ItemPtr, for the whole game). Kinds whose items
// are copied (equippable, flare and ammunition items) hand out a fresh copy from GetCopy(); base and usable
// items hand out the definition itself, so every slot holding them shares one object. A slot owns its share
// of the pointer: emptying a slot, clearing a container or spending a material releases it (the copy is
// discarded when the last holder lets go), and nothing else frees an item. Throwing an item away (Destroy)
// is something else: it puts the item's pick-up into the world and may put the held weapon away; only a
// player throwing an item out of a slot calls it.
#include <memory>
#include <string>
#include <vector>

#include "platform/DataAsset.h"
#include "platform/Reflection.h"
#include "ui/Wording.h"

namespace grim {

class Scene;
class Character;

class Item;
using ItemPtr = std::shared_ptr<Item>;

enum class EquipmentType { Helmet = 0, Chest = 1, Gloves = 2, Boots = 3, Weapon1 = 4, Weapon2 = 5, Accessory1 = 6, Accessory2 = 7 };
GRIM_ENUM_NAMES(EquipmentType, {"Helmet", 0}, {"Chest", 1}, {"Gloves", 2}, {"Boots", 3}, {"Weapon1", 4},
                {"Weapon2", 5}, {"Accessory1", 6}, {"Accessory2", 7})

// How rare an item is; slots and tooltips show it by colour.
enum class ItemRarity { Common = 0, Uncommon = 1, Rare = 2, Epic = 3, Legendary = 4 };
GRIM_ENUM_NAMES(ItemRarity, {"Common", 0}, {"Uncommon", 1}, {"Rare", 2}, {"Epic", 3}, {"Legendary", 4})

// The colour players know for each rarity: grey-white, green, blue, purple, orange.
Color rarityColor(ItemRarity rarity);

class Item : public DataAsset, public std::enable_shared_from_this<Item> {
    GRIM_ASSET_KIND(Item, DataAsset)
public:
    std::string id;       // stable identity: stacking, counting and the save files compare it (case-sensitive)
    std::string ItemName; // display name
    AssetRef Icon;        // "textures/icon_<name>", shown in slots and while dragging
    int MaximumStacks = 1;
    ItemRarity Rarity = ItemRarity::Common;

    const std::string& ID() const { return id; }
    Color RarityColor() const { return rarityColor(Rarity); }

    // What a container stores: the definition itself here; kinds that are copied return a new copy.
    virtual ItemPtr GetCopy();
    // Throwing the item away into the world (nothing for a plain item).
    virtual void Destroy(Scene& scene);
    virtual std::string GetItemType() const;
    // In the words of `say`: English when no scene gives one.
    virtual std::string GetDescription(const Wording& say = {}) const;

    void checkFields(std::vector<AssetProblem>& problems) const override;

protected:
    // The one text builder every description is written with (cleared by each description).
    static std::string& sb();
    // Puts a copy of the pick-up template `pickup` into the world: at the active object tagged "Spawn",
    // unrotated, pushed by an impulse of 5 along its forward axis. A level without a drop point gets the
    // pick-up at the player (said once in the log); without a player nothing is spawned (and logged).
    static void SpawnPickup(Scene& scene, const AssetRef& pickup);
    // A new copy of this definition of kind T (the kinds that are copied).
    template <class T>
    ItemPtr copyAs() const {
        return std::make_shared<T>(static_cast<const T&>(*this));
    }
};

// One entry of a recipe: an item definition and how many of it.
struct ItemAmount {
    ItemPtr Item;
    int Amount = 0;
};

// In asset files: {"Item": "items/cloth", "Amount": 2}.
template <>
struct FieldCodec<ItemAmount> {
    static std::string expected() { return "{\"Item\": <item id>, \"Amount\": <count>}"; }
    static std::string read(const Value& v, ItemAmount& out, RefResolver& r);
    static Value write(const ItemAmount& a);
};

} // namespace grim
