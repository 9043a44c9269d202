#pragma once
// Counts how many colliders of each entering body are inside a trigger, so that a trigger acts once per
// entry of a body that carries several colliders (the player has a capsule and a trigger sphere: each one
// enters on its own). A body is the attached rigidbody's object, or the collider's own object when it has
// none. Kept inside the trigger's component and fed from its onTriggerEnter / onTriggerExit.
#include <cstddef>
#include <vector>

#include "platform/Ref.h"

namespace grim {

class Collider;
class GameObject;

class OverlapCounter {
public:
    // The body `other` belongs to.
    static GameObject& bodyOf(const Collider& other);

    // True when this is the first collider of its body inside (the body entered).
    bool enter(const Collider& other);
    // True when this was the last collider of its body inside (the body left).
    bool exit(const Collider& other);
    bool contains(const GameObject& body) const;
    // Bodies inside; removed bodies are forgotten.
    std::size_t bodies() const;
    void clear() { inside_.clear(); }

private:
    struct Entry {
        ObjectRef body;
        int colliders = 0;
    };
    void forgetRemoved();

    std::vector<Entry> inside_;
};

} // namespace grim
