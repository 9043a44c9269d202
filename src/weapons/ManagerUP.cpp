#include "weapons/ManagerUP.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ScreenRequests.h"
#include "platform/input/VirtualInput.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "progress/Saturating.h"
#include "weapons/GunScript.h"
#include "world/Pickup.h"
#include "ui/Wording.h"

namespace grim {

GRIM_REGISTER(ManagerUP) {
    t.field("dis", &ManagerUP::dis, "reach of the look, in metres");
    t.field("ButtonVzat", &ManagerUP::ButtonVzat, "the on-screen take button");
}

namespace {
// The top of the firearm's hierarchy: the player that carries it, whose body the look sees past.
const GameObject& carrier(const GameObject& object) {
    const GameObject* top = &object;
    while (top->parent())
        top = top->parent();
    return *top;
}
} // namespace

void ManagerUP::update() {
    const Transform& own = transform();
    const auto hit =
        services().physics->raycastPast(carrier(gameObject()), own.position(), own.forward(), dis);
    if (!hit) return; // the take button is a screen request: unasked, it hides itself
    GameObject* object = hit->gameObject();
    auto* pickup = object && object->compareTag("Ammo") ? object->getComponent<Pickup>() : nullptr;
    const bool ammunition = pickup && !pickup->taken() && pickup->pickupType == PickupType::Magazines;
    if (ButtonVzat) scene().screen().showPrompt(*ButtonVzat, ammunition ? Wording(services()).words(kTakeCaption) : "");
    if (!ammunition || !services().input->getButtonDown("Vzat")) return;
    if (auto* gun = getComponent<GunScript>()) {
        gun->bulletsIHave = addSaturating(gun->bulletsIHave, pickup->givenAmount());
        pickup->Take();
    }
}

} // namespace grim
