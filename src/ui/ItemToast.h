#pragma once
// A short line on the heads-up display when something goes into the player's bag ("+1 Bandage"). Taking
// more of the same item while the line shows counts up ("+3 Bandage") instead of starting a new line; the
// line goes `seconds` after the last item. Items the bag starts the level with are not announced.
#include <string>

#include "platform/Component.h"

namespace grim {

class Image;
class Inventory;
class Item;
class Text;

class ItemToast : public Component {
    GRIM_COMPONENT(ItemToast, Component)
  public:
    ComponentRef<grim::Inventory> inventory; // the bag to watch
    ComponentRef<Text> text;                 // the line; on this object when left out
    ComponentRef<Image> icon;                // the item's icon beside it; may be left out
    float seconds = 2.5f;

    void Hide();

  protected:
    void start() override;
    void onDestroy() override;

  private:
    void itemAdded(const Item* item);
    std::string shownId_;
    int count_ = 0;
    bool subscribed_ = false;
};

} // namespace grim
