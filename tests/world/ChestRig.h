#pragma once
// The world rig with what chests and stashes need: the shipped item definitions, a Character on the
// player, inventories of a few slots built in code, and the level's warning line (tagged "TextWarn").
#include <filesystem>
#include <string>

#include "WorldRig.h"
#include "items/Inventory.h"
#include "items/ItemSlot.h"
#include "platform/DataAssetLibrary.h"
#include "player/Character.h"

namespace grim::test {
namespace worldrig {

class ChestRig : public WorldRig {
  public:
    DataAssetLibrary assets{std::filesystem::path(GRIM_CONTENT_DIR)};
    Character* character = nullptr;
    Text* warning = nullptr;

    ChestRig() {
        scene.services().assets = &assets;
        character = &player->addComponent<Character>();
        GameObject& line = scene.createObject("TextWarn");
        line.tag = "TextWarn";
        warning = &line.addComponent<Text>();
        character->TextWarn = warning;
    }

    // An object holding `slots` empty item slots as its children.
    GameObject& slotHolder(const std::string& name, int slots, GameObject* parent = nullptr) {
        GameObject& o = scene.createObject(name, parent);
        for (int i = 0; i < slots; ++i)
            scene.createObject("Slot" + std::to_string(i), &o).addComponent<ItemSlot>();
        return o;
    }
    Inventory& inventory(const std::string& name, int slots) {
        return slotHolder(name, slots).addComponent<Inventory>();
    }
    // The player's bag: the Character's Inventory.
    Inventory& playersInventory(int slots) {
        Inventory& bag = inventory("Bag", slots);
        character->Inventory = &bag;
        return bag;
    }
    ItemPtr item(const std::string& id) { return assets.get<Item>(id, log); }
    int linesWith(std::string_view fragment) const {
        int n = 0;
        for (const auto& line : log.lines)
            n += line.text.find(fragment) != std::string::npos;
        return n;
    }
};

} // namespace worldrig
} // namespace grim::test
