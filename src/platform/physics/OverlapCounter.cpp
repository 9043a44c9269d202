#include "platform/physics/OverlapCounter.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace grim {

GameObject& OverlapCounter::bodyOf(const Collider& other) {
    if (const Rigidbody* body = other.attachedRigidbody()) return body->gameObject();
    return other.gameObject();
}

void OverlapCounter::forgetRemoved() {
    // A body removed while inside never tells its exit; its slot must not make its next copy "already in".
    std::erase_if(inside_, [](const Entry& e) { return !e.body; });
}

bool OverlapCounter::enter(const Collider& other) {
    forgetRemoved();
    GameObject& body = bodyOf(other);
    for (Entry& e : inside_)
        if (e.body.get() == &body) return ++e.colliders == 1;
    inside_.push_back({ObjectRef(body), 1});
    return true;
}

bool OverlapCounter::exit(const Collider& other) {
    forgetRemoved();
    GameObject& body = bodyOf(other);
    const auto it = std::find_if(inside_.begin(), inside_.end(), [&](const Entry& e) { return e.body.get() == &body; });
    if (it == inside_.end()) return false; // an exit without its enter (the trigger came on meanwhile)
    if (--it->colliders > 0) return false;
    inside_.erase(it);
    return true;
}

bool OverlapCounter::contains(const GameObject& body) const {
    return std::any_of(inside_.begin(), inside_.end(), [&](const Entry& e) { return e.body.get() == &body; });
}

std::size_t OverlapCounter::bodies() const {
    return static_cast<std::size_t>(
        std::count_if(inside_.begin(), inside_.end(), [](const Entry& e) { return static_cast<bool>(e.body); }));
}

} // namespace grim
