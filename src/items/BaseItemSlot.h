#pragma once
// One on-screen item slot: an icon, a unit count, and the pointer events a container passes on to the
// player's handler. It holds an ItemPtr (its share of the item, see Item.h) and an amount, kept consistent
// by the setters: no item means amount 0, an amount at 0 or below means no item, never a negative amount.
//
// Pointer events: enter and exit raise their events; a click with the primary button (left mouse button
// or a tap, button 0) raises OnRightClickEvent, named for the old secondary-button use although it answers
// the primary one; other buttons do nothing. A slot leaves drags to whatever is around it (a scroll view).
#include "items/Item.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/ui/PointerHandler.h"

namespace grim {

class Image;
class Text;
class BaseItemSlot;

// A slot event: each subscription receives the slot concerned.
using SlotEvent = Event<BaseItemSlot*>;

class BaseItemSlot : public Component, public PointerHandler {
    GRIM_COMPONENT(BaseItemSlot, Component)
  public:
    ComponentRef<Image> image;       // the icon; the Image on the slot's own object when not given
    ComponentRef<Text> amountText;   // the count; the first Text below the slot when not given
    Color normalColor{1, 1, 1, 1};   // icon tint while the slot holds an item
    Color disabledColor{1, 1, 1, 0}; // icon tint while it is empty (the old picture stays, unseen)
    bool rarityFrame = false;        // tint the frame around the slot (the parent's Image) by the item's rarity

    SlotEvent OnPointerEnterEvent, OnPointerExitEvent, OnRightClickEvent;

    bool isPointerOver() const { return isPointerOver_; }
    // Where the pointer was at the slot's last pointer event (screen pixels): the drag image follows it.
    Vec2 pointerPosition() const { return pointerPosition_; }

    const ItemPtr& Item() const { return item_; }
    void setItem(ItemPtr item);
    int Amount() const { return amount_; }
    void setAmount(int amount);

    // Whether `amount` more units of `item` may go on top of what the slot holds.
    virtual bool CanAddStack(const grim::Item& item, int amount = 1) const;
    // Whether the slot takes `item` (nullptr: being emptied) in a drag or a swap.
    virtual bool CanReceiveItem(const grim::Item* item) const;

    // Finds the icon and count widgets when level data left them out and shows what the slot holds. Runs
    // when the slot comes to life; containers run it on the slots they collect, hidden ones included.
    virtual void Prepare();

    // The object that holds this slot in a list of slots: its parent, or the slot's own object when the
    // parent is `listParent` (the slot is the list entry itself).
    GameObject& holder(const GameObject* listParent = nullptr) const;

    bool handlesPointer(PointerEventKind kind) const override;
    void onPointerClick(const PointerEvent& e) override;
    void onPointerEnter(const PointerEvent& e) override;
    void onPointerExit(const PointerEvent& e) override;

  protected:
    void notePointer(const PointerEvent& e) { pointerPosition_ = e.position; }
    void awake() override;
    void onDisable() override;
    // Shows the icon and the tint for what the slot holds.
    virtual void showItem();

  private:
    void showAmount();
    void pointerEntered();
    void pointerLeft();

    void showRarity();

    ItemPtr item_;
    int amount_ = 0;
    ComponentRef<Image> frame_; // the parent's Image, when rarityFrame
    Color emptyFrameColor_;
    bool isPointerOver_ = false;
    Vec2 pointerPosition_;
};

} // namespace grim
