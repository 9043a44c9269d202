#include "world/Loot.h"

#include "platform/Scene.h"

namespace grim {

GameObject* Loot::CreateDropItem(Scene& scene, Vec3 position) const {
    return scene.instantiateTemplate(item.id, position, Quat{});
}

// Both keys may be left out: an entry without a template is kept (it drops nothing, and says so when rolled).
std::string FieldCodec<Loot>::read(const Value& v, Loot& out, RefResolver& r) {
    if (!v.isObject()) return "expected " + expected() + ", got " + v.describe();
    for (const auto& [key, value] : v.asObject())
        if (key != "item" && key != "chance") return "unknown key \"" + key + "\"";
    if (const Value* item = v.find("item"))
        if (auto why = FieldCodec<AssetRef>::read(*item, out.item, r); !why.empty()) return ".item: " + why;
    if (const Value* chance = v.find("chance"))
        if (auto why = FieldCodec<int>::read(*chance, out.chance, r); !why.empty()) return ".chance: " + why;
    return {};
}

Value FieldCodec<Loot>::write(const Loot& loot) {
    return Value::Object{{"item", FieldCodec<AssetRef>::write(loot.item)},
                         {"chance", static_cast<double>(loot.chance)}};
}

} // namespace grim
