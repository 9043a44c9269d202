#pragma once
// A scene object: name, tag, layer, active flag, a place in the hierarchy, a transform and components.
// Its scene owns it; a parent owns its children. Removal goes through Scene::destroy.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Transform.h"

namespace grim {

class Scene;

class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0; // 0 to 31

    std::uint64_t id() const { return id_; }
    Scene& scene() const { return *scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    bool compareTag(std::string_view t) const { return tag == t; }

    bool activeSelf() const { return activeSelf_; }
    // Active itself and every parent active: only then do its components run.
    bool activeInHierarchy() const;
    void setActive(bool active);

    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    GameObject* child(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    // Moves this object under `newParent` (nullptr: to the scene's top level), keeping its world placement
    // when `keepWorld`.
    void setParent(GameObject* newParent, bool keepWorld = true);
    // Its place among its parent's children (or the scene's top-level objects), from 0. Moving it changes
    // every order that follows the hierarchy: look-ups, the interface's drawing, hit testing and layout.
    // The index is clamped to the list; the others keep their order.
    int siblingIndex() const;
    void setSiblingIndex(int index);
    bool isDescendantOf(const GameObject& other) const;
    // A descendant by a path of names, "Body/Head"; "." is this object. Inactive ones count.
    GameObject* findChild(std::string_view path) const;
    // Names from the top-level object down to this one, joined by "/".
    std::string path() const;

    Component& addComponent(const TypeInfo& type);
    template <class T> T& addComponent() { return static_cast<T&>(addComponent(T::staticType())); }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    Component* getComponent(const TypeInfo& type) const;
    template <class T> T* getComponent() const { return static_cast<T*>(getComponent(T::staticType())); }
    template <class T> std::vector<T*> getComponents() const;
    // This object first, then its descendants depth first; inactive objects are skipped unless asked for.
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its parents upwards.
    template <class T> T* getComponentInParent(bool includeInactive = false) const;

    // Calls every handler named `message` on this object's components; ignored where there is none and
    // while the object is inactive.
    void sendMessage(std::string_view message);
    // Whether a component of this object has a handler named `message`.
    bool handlesMessage(std::string_view message) const;

    const AnchorPtr& anchor() const { return anchor_; }

private:
    friend class Scene;

    template <class F> void visit(bool includeInactive, F&& f) const;

    Scene* scene_;
    std::uint64_t id_;
    Transform transform_;
    bool activeSelf_ = true;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    AnchorPtr anchor_;
    double destroyAt_ = -1;
    std::uint64_t removalOrder_ = 0; // when its removal was first asked for
    bool removing_ = false; // its removal steps ran; it leaves its parent's list with the frame's other removals
};

template <class T>
std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (!c->isDestroyed() && c->type().isA(T::staticType())) out.push_back(static_cast<T*>(c.get()));
    return out;
}

template <class F>
void GameObject::visit(bool includeInactive, F&& f) const {
    if (!includeInactive && !activeInHierarchy()) return;
    if (!f(*this)) return;
    for (const auto& child : children_) child->visit(includeInactive, f);
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    visit(includeInactive, [&](const GameObject& o) {
        if (!found) found = o.getComponent<T>();
        return !found;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    visit(includeInactive, [&](const GameObject& o) {
        for (T* c : o.getComponents<T>()) out.push_back(c);
        return true;
    });
    return out;
}

template <class T>
T* GameObject::getComponentInParent(bool includeInactive) const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (!includeInactive && !o->activeInHierarchy()) continue;
        if (T* c = o->getComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
T* Component::getComponent() const {
    return owner_->getComponent<T>();
}

} // namespace grim
