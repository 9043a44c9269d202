#include "world/GrabObject.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/input/VirtualInput.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "world/Pickable.h"
#include "ui/Wording.h"

namespace grim {

namespace {
constexpr char kPromptCaption[] = "Grab";

// The top of the viewpoint's hierarchy: the body it rides in, which its rays look past.
const GameObject& bodyOf(const GameObject& view) {
    const GameObject* o = &view;
    while (o->parent())
        o = o->parent();
    return *o;
}
} // namespace

GRIM_REGISTER(GrabObject) {
    t.field("grabPower", &GrabObject::grabPower,
            "how quickly a held object follows the hold point (part of the remaining way per second)");
    t.field("throwPower", &GrabObject::throwPower, "speed of a thrown object, units per second");
    t.field("RayDistance", &GrabObject::RayDistance, "reach of the pick-up ray");
    t.field("layerMask", &GrabObject::layerMask, "layers the pick-up ray and the way-ahead check see");
    t.field("grab", &GrabObject::grab, "an object is held");
    t.field("drop", &GrabObject::drop, "the way ahead is clear for letting go");
    t.field("pos", &GrabObject::pos, "the hold point (empty: the viewpoint itself)");
    t.field("adjust", &GrabObject::adjust, "how far ahead of the hold point a held object floats");
    t.field("obj", &GrabObject::obj, "the object held, or last let go");
    t.field("prompt", &GrabObject::prompt,
            "the use prompt, captioned \"Grab\" while a pickable object is in reach");
}

void GrabObject::onDisable() {
    // Switching the viewpoint's object off ends the release routines without letting them finish.
    if (!gameObject().activeInHierarchy()) releasesWaiting_ = 0;
}

void GrabObject::update() {
    if (grab && !obj) forgetHeld();
    const VirtualInput& in = *services().input;
    // Clicks and taps on an open panel (a keypad, a note) are the panel's; a button let go still drops.
    const bool panelHasPointer = scene().screen().pointerFree();

    if (prompt && !grab && pickableInReach()) scene().screen().showPrompt(*prompt, Wording(services()).words(kPromptCaption));

    if (!panelHasPointer && in.getMouseButtonDown(MouseButton::Right) && !grab && !releasing())
        if (Rigidbody* body = pickableInReach()) take(*body);
    if (in.getMouseButtonUp(MouseButton::Right) && grab) PrepareToDrop(kDropPower);
    if (!panelHasPointer && in.getMouseButtonDown(MouseButton::Left)) {
        if (!grab) return;
        PrepareToDrop(throwPower);
    }
    if (grab) carry(scene().time().deltaTime);
}

Rigidbody* GrabObject::pickableInReach() const {
    const Transform& view = transform();
    auto hit = services().physics->raycastPast(bodyOf(gameObject()), view.position(), view.forward(),
                                               RayDistance, layerMask.bits);
    if (!hit || !hit->gameObject()->getComponent<Pickable>()) return nullptr;
    return hit->rigidbody; // a pickable collider without a body is nothing to carry
}

bool GrabObject::wayAheadClear() const {
    const Transform& view = transform();
    return !services().physics->raycastPast(bodyOf(gameObject()), view.position(), view.forward(),
                                            kClearAhead, layerMask.bits);
}

void GrabObject::take(Rigidbody& body) {
    grab = true;
    obj = &body;
    body.setKinematic(true);
    // Every collider of the body, its children's too: a carried shape would shove whatever it passes.
    switchedOff_.clear();
    for (Collider* c : body.gameObject().getComponentsInChildren<Collider>(true))
        if (c->enabled() && c->attachedRigidbody() == &body) {
            c->setEnabled(false);
            switchedOff_.emplace_back(c);
        }
    body.gameObject().setParent(pos ? pos.get() : &gameObject(), true);
}

void GrabObject::carry(float dt) {
    const Transform& hold = pos ? pos->transform() : transform();
    Transform& held = obj->transform();
    const Vec3 target = hold.position() + hold.forward() * adjust - hold.up() * kHangBelow;
    held.setPosition(lerp(held.position(), target, dt * grabPower));
    held.setRotation(nlerp(held.rotation(), hold.rotation(), dt * kTurnRate));
}

void GrabObject::PrepareToDrop(float power) {
    ++releasesWaiting_;
    startRoutine("PrepareToDrop", release(power));
}

Routine GrabObject::release(float power) {
    // Held until the way ahead is clear, checked once a frame; let go the frame after it is.
    while (!drop && obj) {
        if (wayAheadClear()) drop = true;
        co_await nextFrame();
    }
    letGo(power);
}

void GrabObject::letGo(float power) {
    releasesWaiting_ = std::max(0, releasesWaiting_ - 1);
    if (Rigidbody* body = obj.get()) {
        body->gameObject().setParent(nullptr, true);
        body->setKinematic(false);
        for (const ComponentRef<Collider>& c : switchedOff_)
            if (c) c->setEnabled(true);
        body->setVelocity(transform().forward() * power);
    }
    switchedOff_.clear();
    grab = false;
    drop = false;
}

void GrabObject::forgetHeld() {
    switchedOff_.clear();
    grab = false;
    drop = false;
}

} // namespace grim
