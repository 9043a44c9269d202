/*
 * Moves the focus between buttons, toggles and sliders by keyboard and controller. A step reads
 * the new pushes, picks the group drawn last, lays the interface out and then either presses the
 * group's cancel button or acts on the focused widget: submit, slider step or a move to a
 * neighbour. Widgets are compared by their screen rects with y up, so the layout has to be
 * current. Pointer hover sets the same focus but does not turn the frame on.
 */
#include "platform/ui/UiFocus.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/input/VirtualInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiLayout.h"

namespace grim {
namespace {

constexpr float kStickPush = 0.5f;

// A widget the focus may rest on: a running, interactable button, toggle or slider.
Selectable* navigable(Component& c) {
    const TypeInfo& t = c.type();
    if (!t.isA(Button::staticType()) && !t.isA(Toggle::staticType()) && !t.isA(Slider::staticType()))
        return nullptr;
    auto& s = static_cast<Selectable&>(c);
    return s.isInteractable() ? &s : nullptr;
}

Vec2 centreOf(const Selectable& s) {
    return screenRectOf(s.gameObject()).center();
}

void collectGroups(const GameObject& o, std::vector<FocusGroup*>& out) {
    // An inactive object cuts off its whole subtree, while a disabled group is only passed over
    // and its children are still searched.
    if (!o.activeSelf()) return;
    if (auto* g = o.getComponent<FocusGroup>(); g && g->enabled()) out.push_back(g);
    for (const auto& child : o.children())
        collectGroups(*child, out);
}

bool horizontalSlider(const Slider& s) {
    return s.direction == SlideDirection::leftToRight || s.direction == SlideDirection::rightToLeft;
}

} // namespace

bool UiFocus::Pushes::any() const {
    return submit || cancel || std::any_of(directions.begin(), directions.end(), [](bool b) { return b; });
}

Selectable* UiFocus::focused() const {
    return focused_.get();
}
bool UiFocus::shown() const {
    return shown_ && focused();
}
void UiFocus::setFocus(Selectable* widget) {
    focused_ = widget;
}

// Climbs from the hit object to the first widget that can take the focus, so pointing at a
// button's label focuses the button. If there is none, the focus stays where it was.
void UiFocus::pointerEntered(GameObject& object) {
    for (GameObject* o = &object; o; o = o->parent())
        for (const auto& c : o->components())
            if (Selectable* s = c->isActiveAndEnabled() ? navigable(*c) : nullptr) {
                setFocus(s);
                return;
            }
}

FocusGroup* UiFocus::topmostGroup() const {
    std::vector<FocusGroup*> groups;
    for (const Canvas* canvas : rootCanvasesInDrawOrder(scene_))
        collectGroups(canvas->gameObject(), groups);
    // Groups are collected in drawing order, parents before children, so the last one is on top
    // and a nested group wins over the one around it.
    return groups.empty() ? nullptr : groups.back();
}

std::vector<Selectable*> UiFocus::widgetsOf(const FocusGroup& group) {
    std::vector<Selectable*> out;
    for (Selectable* s : group.gameObject().getComponentsInChildren<Selectable>())
        if (s->isActiveAndEnabled() && navigable(*s)) out.push_back(s);
    return out;
}

Selectable* UiFocus::nearestInDirection(const std::vector<Selectable*>& widgets, const Selectable& from,
                                        FocusDirection direction) {
    const Vec2 start = centreOf(from);
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* s : widgets) {
        if (s == &from) continue;
        const Vec2 d = centreOf(*s) - start;
        float along = 0, across = 0;
        switch (direction) {
        case FocusDirection::Up:
            along = d.y, across = d.x;
            break;
        case FocusDirection::Down:
            along = -d.y, across = d.x;
            break;
        case FocusDirection::Left:
            along = -d.x, across = d.y;
            break;
        case FocusDirection::Right:
            along = d.x, across = d.y;
            break;
        }
        if (along < 1) continue; // not that way (a pixel of slack for widgets in one row or column)
        // Straight ahead beats a nearer widget off to the side: a grid moves along its rows and columns.
        const float score = along + 2 * std::fabs(across);
        // From (100, 100) going right, a widget at (200, 100) scores 100 and a nearer one at (140,
        // 140) scores 40 + 2 * 40 = 120, so the first wins. On a tie the earlier in the list
        // stays.
        if (!best || score < bestScore) best = s, bestScore = score;
    }
    return best;
}

UiFocus::Pushes UiFocus::read() {
    const VirtualInput& in = *scene_.services().input;
    Pushes p;
    // The arrays here share one order, up, down, left, right, and act() casts the index to
    // FocusDirection, so they must change together with that enum.
    const std::array<Key, 4> keys{Key::Up, Key::Down, Key::Left, Key::Right};
    const std::array<PadButton, 4> dpad{PadButton::DpadUp, PadButton::DpadDown, PadButton::DpadLeft,
                                        PadButton::DpadRight};
    // The stick reports down and right as positive.
    const float x = in.getPadAxis(PadAxis::LeftX), y = in.getPadAxis(PadAxis::LeftY);
    const std::array<bool, 4> stick{y<-kStickPush, y> kStickPush, x<-kStickPush, x> kStickPush};
    for (std::size_t i = 0; i < 4; ++i) {
        // The stick counts only on the read where it crosses the threshold: x values of 0.2, 0.7
        // and 0.8 in turn give one push to the right, at 0.7. It has to come back before it can
        // push again.
        p.directions[i] =
            in.getKeyDown(keys[i]) || in.getPadButtonDown(dpad[i]) || (stick[i] && !stickPushed_[i]);
        stickPushed_[i] = stick[i];
    }
    p.submit =
        in.getKeyDown(Key::Enter) || in.getKeyDown(Key::Space) || in.getPadButtonDown(PadButton::South);
    p.cancel = in.getPadButtonDown(PadButton::East);
    return p;
}

void UiFocus::step() {
    // Read before the early returns so that the stored stick state stays current; otherwise a
    // stick held through them would count as a new push afterwards.
    const Pushes p = read();
    if (!p.any() || scene_.services().input->inputTakenByListen()) return;
    FocusGroup* group = topmostGroup();
    if (!group) return;
    shown_ = true;
    layoutInterface(scene_);
    // Cancel wins over a submit or direction in the same step, and does nothing in a group without
    // a cancel button.
    if (p.cancel) {
        if (Button* b = group->cancelButton.get()) b->press();
        return;
    }
    act(p, *group);
}

void UiFocus::act(const Pushes& p, const FocusGroup& group) {
    const std::vector<Selectable*> widgets = widgetsOf(group);
    Selectable* current = focused();
    // When the focus is not on a widget of this group, the push only places it there and is then
    // used up, so a first submit presses nothing.
    if (!current || std::find(widgets.begin(), widgets.end(), current) == widgets.end()) {
        Selectable* first = group.firstSelected.get();
        if (!first || std::find(widgets.begin(), widgets.end(), first) == widgets.end()) {
            // The top-left widget.
            auto topLeft = std::min_element(widgets.begin(), widgets.end(), [](Selectable* a, Selectable* b) {
                // With y up the larger y is higher: (50, 300) comes before (10, 200). Only at
                // equal height does the smaller x decide.
                const Vec2 ca = centreOf(*a), cb = centreOf(*b);
                return ca.y != cb.y ? ca.y > cb.y : ca.x < cb.x;
            });
            first = topLeft == widgets.end() ? nullptr : *topLeft;
        }
        setFocus(first);
        if (first) bringIntoView(*first);
        return;
    }
    if (p.submit) {
        if (auto* b = dynamic_cast<Button*>(current))
            b->press();
        else if (auto* t = dynamic_cast<Toggle*>(current))
            t->setIsOn(!t->isOn());
        return;
    }
    // The focus is read afresh for each direction, so up and right pushed together make two moves,
    // the second from where the first ended.
    for (std::size_t i = 0; i < 4; ++i) {
        if (!p.directions[i]) continue;
        const auto d = static_cast<FocusDirection>(i);
        // A horizontal slider uses up left and right, so the focus leaves it only by up and down.
        if (stepSlider(d)) continue;
        if (Selectable* next = nearestInDirection(widgets, *focused(), d)) {
            setFocus(next);
            bringIntoView(*next);
        }
    }
}

bool UiFocus::stepSlider(FocusDirection d) {
    auto* s = dynamic_cast<Slider*>(focused());
    if (!s || !horizontalSlider(*s) || (d != FocusDirection::Left && d != FocusDirection::Right))
        return false;
    // A slider from 0 to 5 moves by 0.5 a push, or by 1 with whole numbers.
    const float step = s->wholeNumbers ? 1.f : std::fabs(s->maxValue - s->minValue) / 10;
    float sign = d == FocusDirection::Right ? 1.f : -1.f;
    // The two flips cancel out: on a right-to-left slider with minimum 10 and maximum 0, a push
    // right raises the value towards 10.
    if (s->direction == SlideDirection::rightToLeft) sign = -sign;
    if (s->maxValue < s->minValue) sign = -sign;
    s->setValue(s->value() + sign * step);
    return true;
}

void UiFocus::bringIntoView(Selectable& widget) {
    ScrollRect* list = widget.gameObject().getComponentInParent<ScrollRect>();
    if (!list || !list->isActiveAndEnabled()) return;
    const GameObject& viewObject =
        list->viewport.get() ? list->viewport.get()->gameObject() : list->gameObject();
    const Rect view = screenRectOf(viewObject), canvasView = canvasRectOf(viewObject);
    const Rect w = screenRectOf(widget.gameObject());
    // A view without height would make the scale below zero or a division by zero.
    if (view.height <= 0 || canvasView.height <= 0) return;
    const float scale = view.height / canvasView.height; // pixels per canvas unit
    Vec2 shift;
    // The shift is in canvas units: at 2 pixels per unit, a widget 30 pixels above the view gives
    // -15. The top edge is tested first, so it decides for a widget that sticks out at both ends;
    // across, the left edge does.
    if (w.yMax() > view.yMax())
        shift.y = (view.yMax() - w.yMax()) / scale;
    else if (w.y < view.y)
        shift.y = (view.y - w.y) / scale;
    if (w.x < view.x)
        shift.x = (view.x - w.x) / scale;
    else if (w.xMax() > view.xMax())
        shift.x = (view.xMax() - w.xMax()) / scale;
    if (shift.x != 0 || shift.y != 0) list->scrollBy(shift);
}

std::array<Rect, 4> focusFrameRects(const Rect& r, float t) {
    // Capped at half the rect so opposite sides cannot overlap: at 40 by 4 pixels a thickness of 3
    // becomes 2, and the side strips get height 0.
    t = std::min({t, r.width / 2, r.height / 2});
    return {Rect{r.x, r.y, r.width, t}, Rect{r.x, r.yMax() - t, r.width, t},
            Rect{r.x, r.y + t, t, r.height - 2 * t}, Rect{r.xMax() - t, r.y + t, t, r.height - 2 * t}};
}

} // namespace grim
