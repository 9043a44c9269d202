#pragma once
// The item tooltip: name, type and description of the item under the pointer, hidden when created.
#include "platform/Component.h"

namespace grim {

class Item;
class Text;

class ItemTooltip : public Component {
    GRIM_COMPONENT(ItemTooltip, Component)
  public:
    ComponentRef<Text> ItemNameText, ItemTypeText, ItemDescriptionText;

    void ShowTooltip(const Item& item);
    void HideTooltip();

  protected:
    void awake() override;
};

} // namespace grim
