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
#include <optional>
#include <string>
#include <vector>

#include "platform/DataAsset.h"
#include "platform/Reflection.h"

namespace grim {

class Scene;
class Character;

class Item;
using ItemPtr = std::shared_ptr<Item>;

enum class EquipmentType { Helmet = 0, Chest = 1, Gloves = 2, Boots = 3, Weapon1 = 4, Weapon2 = 5, Accessory1 = 6, Accessory2 = 7 };
GRIM_ENUM_NAMES(EquipmentType, {"Helmet", 0}, {"Chest", 1}, {"Gloves", 2}, {"Boots", 3}, {"Weapon1", 4},
                {"Weapon2", 5}, {"Accessory1", 6}, {"Accessory2", 7})

class Item : public DataAsset, public std::enable_shared_from_this<Item> {
public:
    std::string id;       // stable identity: stacking, counting and the save files compare it (case-sensitive)
    std::string ItemName; // display name
    AssetRef Icon;        // "textures/icon_<name>", shown in slots and while dragging
    int MaximumStacks = 1;

    const std::string& ID() const { return id; }

    // What a container stores: the definition itself here; kinds that are copied return a new copy.
    virtual ItemPtr GetCopy();
    // Throwing the item away into the world (nothing for a plain item).
    virtual void Destroy(Scene& scene);
    virtual std::string GetItemType() const;
    virtual std::string GetDescription() const;
    // The equipment slot that takes this item: none for items that are not worn or wielded (equipment
    // slots and the equipment panel ask it).
    virtual std::optional<EquipmentType> GetEquipmentType() const { return std::nullopt; }
};

// One entry of a recipe: an item definition and how many of it.
struct ItemAmount {
    ItemPtr Item;
    int Amount = 0;
};

} // namespace grim
