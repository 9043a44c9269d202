/*
 * Keeps an item and its unit count in step and shows them as an icon, a number and an optional
 * frame tint. Changes go through setItem and setAmount, which call each other when one side
 * becomes empty and then refresh the widgets. Pointer handlers record the hover state and raise
 * the slot's events. Prepare finds missing widgets and must run before the slot can show anything
 * through them.
 */
#include "items/BaseItemSlot.h"

#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace grim {

GRIM_REGISTER(BaseItemSlot) {
    t.field("image", &BaseItemSlot::image, "the item icon; the Image on this object when left out");
    t.field("amountText", &BaseItemSlot::amountText, "the unit count; the first Text below when left out");
    t.field("normalColor", &BaseItemSlot::normalColor, "icon tint while the slot holds an item");
    t.field("disabledColor", &BaseItemSlot::disabledColor, "icon tint while the slot is empty");
    t.field("rarityFrame", &BaseItemSlot::rarityFrame,
            "tint the frame around the slot (the parent's Image) towards the item's rarity colour");
}

// Giving an item does not set a count: the caller must also call setAmount with at least 1, since
// Prepare passes the amount back through setAmount, which drops the item at 0.
void BaseItemSlot::setItem(ItemPtr item) {
    item_ = std::move(item);
    // The two setters cannot loop. Each stores its own side first, so the other finds it already
    // empty and does not call back.
    if (!item_ && amount_ != 0) setAmount(0);
    showItem();
    // Listeners showing something about the hovered slot (a tooltip) see the new item.
    if (isPointerOver_) {
        // Raised as a leave and enter pair, so that listeners see a complete exit before the new
        // hover.
        pointerLeft();
        pointerEntered();
    }
}

void BaseItemSlot::setAmount(int amount) {
    amount_ = amount < 0 ? 0 : amount;
    if (amount_ <= 0 && item_) setItem(nullptr);
    showAmount();
}

void BaseItemSlot::showItem() {
    showRarity();
    if (!image) return;
    if (!item_) {
        image->color = disabledColor;
        return;
    }
    image->sprite = item_->Icon;
    image->color = normalColor;
}

void BaseItemSlot::showRarity() {
    if (!frame_) return;
    if (!item_) {
        frame_->color = emptyFrameColor_;
        return;
    }
    // Halfway to the rarity colour: the frame says how rare the item is and stays a frame.
    const Color rare = item_->RarityColor();
    const Color& e = emptyFrameColor_;
    // A red of 0.2 on the empty frame and 1.0 for the rarity gives 0.6. Alpha stays the frame's
    // own.
    frame_->color = {(e.r + rare.r) / 2, (e.g + rare.g) / 2, (e.b + rare.b) / 2, e.a};
}

void BaseItemSlot::showAmount() {
    if (!amountText) return;
    // A single unit shows no number; the count appears from 2 up.
    const bool shown = item_ && amount_ > 1;
    amountText->setEnabled(shown);
    if (shown) amountText->text = std::to_string(amount_);
}

bool BaseItemSlot::CanAddStack(const grim::Item& item, int) const {
    return item_ && item_->ID() == item.ID();
}

bool BaseItemSlot::CanReceiveItem(const grim::Item*) const {
    return false;
}

void BaseItemSlot::Prepare() {
    if (!image) image = getComponent<Image>();
    if (!amountText) amountText = gameObject().getComponentInChildren<Text>(true);
    // The frame's colour is captured only once. Prepare can run again after the frame was tinted,
    // and a second capture would take that tint for the empty colour.
    if (rarityFrame && !frame_ && gameObject().parent())
        if (Image* parentImage = gameObject().parent()->getComponent<Image>()) {
            frame_ = parentImage;
            emptyFrameColor_ = parentImage->color;
        }
    setItem(item_);
    setAmount(amount_);
}

GameObject& BaseItemSlot::holder(const GameObject* listParent) const {
    GameObject* parent = gameObject().parent();
    return parent && parent != listParent ? *parent : gameObject();
}

void BaseItemSlot::awake() {
    Prepare();
}

bool BaseItemSlot::handlesPointer(PointerEventKind kind) const {
    return kind == PointerEventKind::Enter || kind == PointerEventKind::Exit ||
           kind == PointerEventKind::Click;
}

void BaseItemSlot::onPointerClick(const PointerEvent& e) {
    // The position is noted before the event is raised, so that listeners already read the new
    // one.
    notePointer(e);
    if (e.button == 0) OnRightClickEvent.raise(this);
}

void BaseItemSlot::onPointerEnter(const PointerEvent& e) {
    notePointer(e);
    pointerEntered();
}
void BaseItemSlot::onPointerExit(const PointerEvent&) {
    pointerLeft();
}

void BaseItemSlot::pointerEntered() {
    isPointerOver_ = true;
    OnPointerEnterEvent.raise(this);
}

void BaseItemSlot::pointerLeft() {
    isPointerOver_ = false;
    OnPointerExitEvent.raise(this);
}

void BaseItemSlot::onDisable() {
    // A slot switched off while hovered still raises its exit event, so listeners are not left
    // with a stale hover.
    if (isPointerOver_) pointerLeft();
}

} // namespace grim
