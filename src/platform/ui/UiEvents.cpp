/*
 * Turns pointer input into handler calls. The four pointer calls share one order: take the
 * dispatch guard, store the position, refresh the hover list by a hit test, then deliver. The
 * later steps rely on that list: it decides whether a press or release lands on the interface or
 * falls through to a ray into the world. A press is kept per pointer and button from its down to
 * its up, and endPress() closes it for normal and cancelled releases alike.
 */
#include "platform/ui/UiEvents.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/input/VirtualInput.h"
#include "platform/physics/Physics.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiDrawList.h"

namespace grim {
namespace {

PointerHandler* handlerOf(Component& c, PointerEventKind kind) {
    // Tested first, so a component that is not running is never asked which events it handles.
    if (!c.isActiveAndEnabled()) return nullptr;
    auto* h = dynamic_cast<PointerHandler*>(&c);
    return h && h->handlesPointer(kind) ? h : nullptr;
}

bool takes(const GameObject& o, PointerEventKind kind) {
    for (const auto& c : o.components())
        if (handlerOf(*c, kind)) return true;
    return false;
}

// The nearest object from `from` upwards with a handler that takes `kind`.
GameObject* findHandler(GameObject* from, PointerEventKind kind) {
    for (GameObject* o = from; o; o = o->parent())
        if (takes(*o, kind)) return o;
    return nullptr;
}

void call(PointerHandler& h, PointerEventKind kind, const PointerEvent& e) {
    switch (kind) {
    case PointerEventKind::Enter: h.onPointerEnter(e); break;
    case PointerEventKind::Exit: h.onPointerExit(e); break;
    case PointerEventKind::Down: h.onPointerDown(e); break;
    case PointerEventKind::Up: h.onPointerUp(e); break;
    case PointerEventKind::Click: h.onPointerClick(e); break;
    case PointerEventKind::BeginDrag: h.onBeginDrag(e); break;
    case PointerEventKind::Drag: h.onDrag(e); break;
    case PointerEventKind::EndDrag: h.onEndDrag(e); break;
    case PointerEventKind::Drop: h.onDrop(e); break;
    case PointerEventKind::Scroll: h.onScroll(e); break;
    }
}

// Hands the event to every handler on `to` that takes it. A handler may add, disable or remove components
// and objects: the handlers are gathered first and each is checked again right before its call.
void deliver(GameObject* to, PointerEventKind kind, const PointerEvent& e) {
    if (!to) return;
    std::vector<AnchorPtr> handlers;
    for (const auto& c : to->components())
        if (handlerOf(*c, kind)) handlers.push_back(c->anchor());
    for (const AnchorPtr& a : handlers)
        if (auto* c = static_cast<Component*>(a->target))
            if (PointerHandler* h = handlerOf(*c, kind)) call(*h, kind, e);
}

// Marks the system busy for one pointer call; a call from inside an event is refused.
class Dispatch {
public:
    // ok_ takes the flag's old value before the body sets it, so only the outermost guard
    // succeeds.
    Dispatch(bool& flag, Scene& scene) : flag_(flag), ok_(!flag) {
        if (ok_) flag_ = true;
        else scene.log().warn("UiEvents: pointer input fed from inside a pointer event was ignored");
    }
    ~Dispatch() {
        // A refused guard leaves the flag set, because the outer call that owns it is still
        // running.
        if (ok_) flag_ = false;
    }
    explicit operator bool() const { return ok_; }

private:
    bool& flag_;
    bool ok_;
};

} // namespace

// ---- hit testing ------------------------------------------------------------------------------------------

GameObject* UiEvents::raycast(Vec2 position) const {
    std::vector<DrawnGraphic> graphics = graphicsInDrawOrder(scene_);
    // Walked backwards because later graphics lie on top. One that fails a test below does not
    // stop the search: the pointer passes through to whatever is drawn beneath it.
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        Graphic& g = *it->graphic;
        if (it->clip && !it->clip->contains(position)) continue; // masked off there
        if (g.raycastTarget && g.screenRect().contains(position) && CanvasGroup::blocksRaycastsAt(g.gameObject()))
            return &g.gameObject();
    }
    return nullptr;
}

bool UiEvents::isPointerOverInterface(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && underPointer(it->second);
}

// Answers from the last hover refresh without a new hit test, so callers refresh the hover first.
GameObject* UiEvents::underPointer(const Pointer& p) const { return p.hovered.empty() ? nullptr : p.hovered.front().get(); }

GameObject* UiEvents::worldObjectAt(Vec2 position) const {
    GameObject* eye = scene_.findWithTag("MainCamera");
    const Camera* camera = eye ? eye->getComponent<Camera>() : nullptr;
    if (!camera || !camera->isActiveAndEnabled()) return nullptr;
    // The ray has to pass the whole hierarchy the camera sits in, so its root is looked up, not
    // just the camera's object.
    const GameObject* body = eye;
    while (body->parent()) body = body->parent();
    const Camera::Ray ray = camera->screenPointToRay(position, screen_);
    auto hit = scene_.services().physics->raycastPast(*body, ray.origin, ray.direction, camera->farClipPlane);
    return hit ? hit->gameObject() : nullptr;
}

GameObject* UiEvents::pressTarget(const Pointer& p) const {
    if (GameObject* o = underPointer(p)) return o;
    return worldObjectAt(p.position);
}

// ---- pointers -------------------------------------------------------------------------------------------------

UiEvents::Pointer& UiEvents::track(int pointerId, Vec2 position) {
    auto [it, added] = pointers_.try_emplace(pointerId);
    Pointer& p = it->second;
    p.id = pointerId;
    // Worked out before the old position is overwritten. A pointer moving from (100, 50) to (104,
    // 50) gets (4, 0); one seen for the first time has no earlier position and gets zero.
    p.delta = added ? Vec2{} : position - p.position;
    p.position = position;
    return p;
}

PointerEvent UiEvents::eventFor(const Pointer& p, const Press* press) const {
    PointerEvent e;
    e.pointerId = p.id;
    e.position = p.position;
    e.delta = p.delta;
    // With no press, as for hover and scroll events, the button and press fields keep their
    // defaults.
    if (press) {
        e.button = press->button;
        e.pressPosition = press->pressPosition;
        e.pointerPress = press->pressed.get();
        e.pointerDrag = press->dragged.get();
        e.dragging = press->dragging;
    }
    return e;
}

void UiEvents::updateHover(Pointer& p, bool moved) {
    std::vector<ObjectRef> now;
    // Lists the hit object and then its parents up to the root, so a parent stays hovered while
    // the pointer moves between its children. Going from button B to button C in panel P, the old
    // list is B, P and the new one C, P: B gets an exit, C an enter and P nothing.
    for (GameObject* o = raycast(p.position); o; o = o->parent()) now.emplace_back(o);
    std::vector<ObjectRef> left, entered;
    for (const ObjectRef& o : p.hovered)
        if (o && std::find(now.begin(), now.end(), o) == now.end()) left.push_back(o);
    // Runs from the root end of the list, so an outer object is entered before the ones inside it.
    for (auto it = now.rbegin(); it != now.rend(); ++it)
        if (std::find(p.hovered.begin(), p.hovered.end(), *it) == p.hovered.end()) entered.push_back(*it);
    // A pointer that moved onto a widget takes the focus; a panel opening under a still one does not.
    if (moved && !entered.empty()) focus_.pointerEntered(*now.front());
    // Moved only after the focus call has read the new list, and before the deliveries, so a
    // handler asking isPointerOverInterface() gets the new answer.
    p.hovered = std::move(now);
    PointerEvent e = eventFor(p, nullptr);
    for (const ObjectRef& o : left) deliver(o.get(), PointerEventKind::Exit, e);
    for (const ObjectRef& o : entered) deliver(o.get(), PointerEventKind::Enter, e);
}

void UiEvents::leaveAll(Pointer& p) {
    // The list is taken out first, so the pointer already counts as over nothing while the exits
    // are delivered.
    std::vector<ObjectRef> left = std::move(p.hovered);
    p.hovered.clear();
    PointerEvent e = eventFor(p, nullptr);
    for (const ObjectRef& o : left) deliver(o.get(), PointerEventKind::Exit, e);
}

void UiEvents::pointerDown(int pointerId, Vec2 position, int button) {
    Dispatch busy(dispatching_, scene_);
    if (!busy) return;
    Pointer& p = track(pointerId, position);
    focus_.pointerPressed();
    // Has to come before pressTarget(), which reads the hover list to choose between interface and
    // world.
    updateHover(p);
    if (p.presses.count(button)) endPress(p, button, true); // its up was lost
    GameObject* hit = pressTarget(p);
    Press& press = p.presses[button];
    press.button = button;
    press.pressPosition = position;
    // A down handler further up wins over a click handler nearer the hit. When only a click
    // handler is found it holds the press, but holder stays null and the deliver() at the end does
    // nothing.
    GameObject* holder = findHandler(hit, PointerEventKind::Down);
    press.pressed = holder ? holder : findHandler(hit, PointerEventKind::Click);
    // From the object under the press, not from the holder: a drag-only handler below the holder counts.
    press.dragged = findHandler(hit, PointerEventKind::Drag);
    // Also set when the ray into the world hits nothing, so a touch on empty space holds the
    // button too. endPress() goes by this flag, not by where the finger is at the release.
    press.holdsMouseButton = pointerId != kMouse && !underPointer(p);
    if (press.holdsMouseButton) holdMouseButton(p, press, true);
    deliver(holder, PointerEventKind::Down, eventFor(p, &press));
}

void UiEvents::holdMouseButton(const Pointer& p, const Press& press, bool held) const {
    // A button number outside the enum has no counterpart in the input layer and is left out. For
    // the rest the source number depends only on the pointer id (touch 0 gives -2, touch 3 gives
    // -5), so the release names the same source as the hold.
    if (press.button < 0 || press.button >= static_cast<int>(MouseButton::Count)) return;
    // Touch sources count down from -2, clear of the on-screen controls' object ids.
    scene_.services().input->holdMouseButton(static_cast<MouseButton>(press.button), held, -2 - p.id);
}

void UiEvents::pointerMove(int pointerId, Vec2 position) {
    Dispatch busy(dispatching_, scene_);
    if (!busy) return;
    Pointer& p = track(pointerId, position);
    updateHover(p);
    for (auto& [button, press] : p.presses) {
        GameObject* dragged = press.dragged.get();
        // Measured from where the press began, not from the last move, so slow movement adds up:
        // with a threshold of 10, steps of 3 pixels in one direction start the drag on the fourth,
        // at 12. The handler is asked again because it may have stopped taking drags since the
        // press.
        if (!press.dragging && dragged && takes(*dragged, PointerEventKind::Drag) &&
            (position - press.pressPosition).length() > dragThreshold) {
            press.dragging = true;
            deliver(dragged, PointerEventKind::BeginDrag, eventFor(p, &press));
        }
        // Not an else branch: the move that begins a drag also delivers its first drag event. The
        // reference is read again, as the beginDrag handler may have removed the object.
        if (press.dragging) deliver(press.dragged.get(), PointerEventKind::Drag, eventFor(p, &press));
    }
}

void UiEvents::pointerUp(int pointerId, Vec2 position, int button) {
    Dispatch busy(dispatching_, scene_);
    if (!busy) return;
    Pointer& p = track(pointerId, position);
    updateHover(p);
    // An up with no recorded press, such as one after releaseAll(), only refreshes the hover.
    if (p.presses.count(button)) endPress(p, button, false);
    if (pointerId != kMouse && p.presses.empty()) {
        // A lifted finger is gone from the screen.
        leaveAll(p);
        // Comes last because p refers into this map and leaveAll() still needs it.
        pointers_.erase(pointerId);
    }
}

void UiEvents::pointerScroll(int pointerId, Vec2 position, Vec2 steps) {
    Dispatch busy(dispatching_, scene_);
    if (!busy) return;
    Pointer& p = track(pointerId, position);
    updateHover(p);
    PointerEvent e = eventFor(p, nullptr);
    e.scrollDelta = steps;
    // Searches from the interface under the pointer only; the wheel does not fall through to the
    // world as a press does.
    deliver(findHandler(underPointer(p), PointerEventKind::Scroll), PointerEventKind::Scroll, e);
}

void UiEvents::endPress(Pointer& p, int button, bool cancelled) {
    // Copied and erased before anything is delivered, so the press is already over when handlers
    // run. The loop in releaseAll() also relies on the erase to come to an end.
    Press press = p.presses[button];
    p.presses.erase(button);
    if (press.holdsMouseButton) holdMouseButton(p, press, false);
    PointerEvent e = eventFor(p, &press);
    deliver(press.pressed.get(), PointerEventKind::Up, e);
    if (cancelled) {
        if (press.dragging) deliver(press.dragged.get(), PointerEventKind::EndDrag, e);
        return;
    }
    // Looked up after the up was delivered, so a world object that its handler removed is not
    // found by the ray.
    GameObject* hit = pressTarget(p);
    // Once a drag has begun there is no click, even on release over the same widget. The null test
    // on clicked matters: with no click handler under the pointer and no holder, both sides of the
    // comparison are null.
    if (press.dragging) {
        deliver(findHandler(hit, PointerEventKind::Drop), PointerEventKind::Drop, e);
        deliver(press.dragged.get(), PointerEventKind::EndDrag, e);
    } else if (GameObject* clicked = findHandler(hit, PointerEventKind::Click); clicked && clicked == press.pressed.get()) {
        deliver(clicked, PointerEventKind::Click, e);
    }
}

void UiEvents::releaseAll() {
    Dispatch busy(dispatching_, scene_);
    if (!busy) return;
    // Handlers run inside this loop. The guard refuses pointer input from them, which could
    // otherwise add or erase entries of the map being walked.
    for (auto& [id, p] : pointers_) {
        while (!p.presses.empty()) endPress(p, p.presses.begin()->first, true);
        leaveAll(p);
    }
    pointers_.clear();
}

void UiEvents::frameStep(float) {
    Dispatch busy(dispatching_, scene_);
    if (!busy) return;
    for (auto& [id, p] : pointers_) {
        // Nothing moved between input events, so enters and exits sent from here carry no movement
        // left over from the last one.
        p.delta = {};
        updateHover(p, false);
    }
    // Still under the guard, so pointer input fed by anything this step sets off is refused as
    // well.
    focus_.step();
}

} // namespace grim
