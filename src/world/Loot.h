#pragma once
// One entry of a drop table (LootInRangbool::dropList): the pick-up template to leave in the world and the
// number the roll must beat. In level data: {"item": "prefabs/loot_bandage", "chance": 50}.
#include <string>

#include "platform/Math.h"
#include "platform/Reflection.h"

namespace grim {

class GameObject;
class Scene;

struct Loot {
    AssetRef item;  // the template copied on a drop
    int chance = 0; // the entry drops on rolls above it (0..99): a lower number drops more often

    // A copy of `item` at `position`, unrotated; nullptr (the scene logs why) when there is no such template.
    GameObject* CreateDropItem(Scene& scene, Vec3 position) const;
};

template <> struct FieldCodec<Loot> {
    static std::string expected() { return "{\"item\": <template id>, \"chance\": <integer>}"; }
    static std::string read(const Value& v, Loot& out, RefResolver& r);
    static Value write(const Loot& loot);
};

} // namespace grim
