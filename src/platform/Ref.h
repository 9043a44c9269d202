#pragma once
// Safe references between objects and components. A reference never dangles: when its target is
// removed from the scene it reads as empty. Level data sets them by object path; template copies
// remap the ones that point inside the copied tree.
#include <memory>

namespace grim {

class GameObject;
class Component;

// Shared by an object or component and every reference to it; cleared when the target dies.
struct Anchor {
    void* target = nullptr;
};
using AnchorPtr = std::shared_ptr<Anchor>;

class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    ObjectRef(GameObject* object);
    ObjectRef(GameObject& object) : ObjectRef(&object) {}

    GameObject* get() const { return anchor_ ? static_cast<GameObject*>(anchor_->target) : nullptr; }
    GameObject* operator->() const { return get(); }
    GameObject& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.get() == b.get(); }

    const AnchorPtr& anchor() const { return anchor_; }
    void setAnchor(AnchorPtr a) { anchor_ = std::move(a); }

private:
    AnchorPtr anchor_;
};

// A reference to a component of type T (or derived from it).
template <class T>
class ComponentRef {
public:
    ComponentRef() = default;
    ComponentRef(std::nullptr_t) {}
    ComponentRef(T* component);

    T* get() const { return anchor_ ? static_cast<T*>(static_cast<Component*>(anchor_->target)) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const ComponentRef& a, const ComponentRef& b) { return a.get() == b.get(); }

    const AnchorPtr& anchor() const { return anchor_; }
    void setAnchor(AnchorPtr a) { anchor_ = std::move(a); }

private:
    AnchorPtr anchor_;
};

} // namespace grim
