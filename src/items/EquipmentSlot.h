#pragma once
// A slot of the equipment panel: it takes only items worn or wielded in its own place (and nothing, so an
// emptied slot can take part in a swap). Its object is named after its type ("Helmet Slot").
#include "items/ItemSlot.h"

namespace grim {

class EquipmentSlot : public ItemSlot {
    GRIM_COMPONENT(EquipmentSlot, ItemSlot)
  public:
    grim::EquipmentType EquipmentType = grim::EquipmentType::Helmet;

    bool CanReceiveItem(const grim::Item* item) const override;
    void Prepare() override;
};

} // namespace grim
