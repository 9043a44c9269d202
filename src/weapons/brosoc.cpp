#include "weapons/brosoc.h"

#include <algorithm>
#include <limits>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/VirtualInput.h"
#include "platform/physics/Rigidbody.h"

namespace grim {

GRIM_REGISTER(brosoc) {
    t.field("Grenade", &brosoc::Grenade, "template thrown: a grenade with a physics body");
    t.field("brosocForce", &brosoc::brosocForce, "speed of the throw along the thrower's forward axis");
    t.field("minInterval", &brosoc::minInterval, "least seconds between two throws");
    t.field("grenades", &brosoc::grenades, "grenades carried; -1 is unlimited");
    t.field("throwSound", &brosoc::throwSound, "sound of a throw");
}

void brosoc::update() {
    const VirtualInput& in = *services().input;
    // A press, not a hold: a held button would throw a grenade every frame. Clicks on an open panel are
    // the panel's.
    if (scene().screen().pointerFree() || !in.getMouseButtonDown(MouseButton::Left)) return;
    const double now = scene().time().time;
    // A little slack, so presses exactly minInterval apart in frames of game time both throw.
    if (now - lastThrowAt_ < minInterval - 1e-4 || grenades == 0) return;
    if (!ThrowGrenade()) return;
    lastThrowAt_ = now;
    if (grenades > 0) --grenades;
}

GameObject* brosoc::ThrowGrenade() {
    if (Grenade.empty()) {
        logOnce(LogLevel::Warning, "brosoc on " + gameObject().path() + ": no Grenade template");
        return nullptr;
    }
    GameObject* copy =
        scene().instantiateTemplate(Grenade.id, transform().position(), transform().rotation());
    if (!copy) return nullptr;
    if (auto* body = copy->getComponent<Rigidbody>())
        body->addForce(transform().forward() * brosocForce, ForceMode::VelocityChange);
    if (auto* source = getComponent<AudioSource>(); source && !throwSound.empty())
        source->playOneShot(throwSound);
    return copy;
}

void brosoc::addGrenades(int count) {
    if (grenades == kUnlimited || count <= 0) return;
    grenades = static_cast<int>(
        std::min<long long>(static_cast<long long>(grenades) + count, std::numeric_limits<int>::max()));
}

} // namespace grim
