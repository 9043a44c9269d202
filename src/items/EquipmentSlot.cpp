/*
 * Limits a slot to gear of its own equipment type and names its object after that type.
 */
#include "items/EquipmentSlot.h"

#include "items/EquippableItem.h"
#include "platform/GameObject.h"

namespace grim {

GRIM_REGISTER(EquipmentSlot) {
    t.field("EquipmentType", &EquipmentSlot::EquipmentType, "the kind of equipment this slot takes");
}

namespace {
// Looks the name up by number, and falls back to the number itself when no listed name has it.
std::string typeName(EquipmentType type) {
    for (const auto& [name, value] : EnumNames<EquipmentType>::list())
        if (value == static_cast<int>(type)) return std::string(name);
    return std::to_string(static_cast<int>(type));
}
} // namespace

bool EquipmentSlot::CanReceiveItem(const grim::Item* item) const {
    if (!item) return true;
    // An item that is no EquippableItem gives null here and is refused.
    const auto* gear = dynamic_cast<const EquippableItem*>(item);
    return gear && gear->EquipmentType == EquipmentType;
}

void EquipmentSlot::Prepare() {
    ItemSlot::Prepare();
    gameObject().name = typeName(EquipmentType) + " Slot";
}

} // namespace grim
