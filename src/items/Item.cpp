/*
 * Gives item definitions their default behaviour, spawns thrown items into the world and reads and
 * writes recipe entries. A plain item hands out itself, does nothing when thrown away and has no
 * type or description; derived kinds override these and can call SpawnPickup from their Destroy.
 * Problems come back as text, and an empty string from the codec's read means success.
 */
#include "items/Item.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace grim {

GRIM_REGISTER_ASSET(Item) {
    k.field("id", &Item::id, "stable identity: stacking, counting and the save files compare it");
    k.field("ItemName", &Item::ItemName, "display name");
    k.field("Icon", &Item::Icon, "picture shown in slots (\"textures/icon_<id>\")");
    k.field("MaximumStacks", &Item::MaximumStacks, "units one slot holds");
    k.field("Rarity", &Item::Rarity, "Common, Uncommon, Rare, Epic or Legendary");
}

Color rarityColor(ItemRarity rarity) {
    switch (rarity) {
    case ItemRarity::Common:
        return {0.85f, 0.85f, 0.85f, 1};
    case ItemRarity::Uncommon:
        return {0.3f, 0.85f, 0.3f, 1};
    case ItemRarity::Rare:
        return {0.25f, 0.5f, 1.0f, 1};
    case ItemRarity::Epic:
        return {0.65f, 0.3f, 0.9f, 1};
    case ItemRarity::Legendary:
        return {1.0f, 0.6f, 0.1f, 1};
    }
    // Reached just by a value outside the enum, such as a number cast to ItemRarity.
    return {1, 1, 1, 1};
}

// The item must already be owned by a shared_ptr; otherwise shared_from_this throws.
ItemPtr Item::GetCopy() {
    return shared_from_this();
}
void Item::Destroy(Scene&) {}
std::string Item::GetItemType() const {
    return {};
}
std::string Item::GetDescription(const Wording&) const {
    return {};
}

void Item::checkFields(std::vector<AssetProblem>& problems) const {
    if (id.empty()) problems.push_back({"id", "an item needs an id"});
    // With a maximum of 0, CanAddItem would count no room in any slot.
    if (MaximumStacks < 1)
        problems.push_back(
            {"MaximumStacks", "a slot must hold at least 1, got " + std::to_string(MaximumStacks)});
}

// One string serves the whole program, so a description returns its text by value; the next one
// overwrites the builder.
std::string& Item::sb() {
    static std::string builder;
    return builder;
}

void Item::SpawnPickup(Scene& scene, const AssetRef& pickup) {
    if (pickup.empty()) return;
    GameObject* at = scene.findWithTag("Spawn");
    Vec3 push;
    if (at) {
        // Only a drop point sets the push; at the player it keeps its default value.
        push = at->transform().forward() * 5.f;
    } else {
        GameObject* player = scene.findWithTag("Player");
        if (!player) {
            scene.log().warn("no drop point (an active object tagged \"Spawn\") and no player: \"" +
                             pickup.id + "\" is not put into the world");
            return;
        }
        // Said once per level: every throw lands here until the level gets a drop point.
        const std::string line =
            "no drop point (an active object tagged \"Spawn\"): thrown items appear at the player";
        // logOnce belongs to components, so the player's first one is borrowed for it; a player
        // without components gets the plain warning.
        if (!player->components().empty())
            player->components().front()->logOnce(LogLevel::Warning, line);
        else
            scene.log().warn(line);
        at = player;
    }
    GameObject* copy = scene.instantiateTemplate(pickup.id, at->transform().position(), Quat{});
    if (!copy) return;
    // A pick-up without a Rigidbody still appears, just without the push.
    if (auto* body = copy->getComponent<Rigidbody>()) body->addForce(push, ForceMode::Impulse);
}

// Unknown keys are refused first, so a misspelt "amount" is reported instead of quietly leaving
// the count alone. Without "Amount", `out` keeps the count it came with, 0 for a fresh ItemAmount.
// On an error `out` may already be partly filled.
std::string FieldCodec<ItemAmount>::read(const Value& v, ItemAmount& out, RefResolver& r) {
    if (!v.isObject()) return "expected " + expected() + ", got " + v.describe();
    for (const auto& [key, value] : v.asObject())
        if (key != "Item" && key != "Amount") return "unknown key \"" + key + "\"";
    const Value* item = v.find("Item");
    if (!item) return "needs an \"Item\"";
    if (auto why = FieldCodec<ItemPtr>::read(*item, out.Item, r); !why.empty()) return ".Item: " + why;
    if (const Value* amount = v.find("Amount")) {
        if (auto why = FieldCodec<int>::read(*amount, out.Amount, r); !why.empty()) return ".Amount: " + why;
        if (out.Amount < 0) return ".Amount: a count cannot be below 0, got " + amount->describe();
    }
    return {};
}

Value FieldCodec<ItemAmount>::write(const ItemAmount& a) {
    return Value::Object{{"Item", FieldCodec<ItemPtr>::write(a.Item)},
                         {"Amount", static_cast<double>(a.Amount)}};
}

} // namespace grim
