/*
 * Keeps the object tree and its owners in step: an object belongs to its parent's child list, or
 * to the scene's root list when it has no parent, and a move passes the unique_ptr from one list
 * to the other. The scene is told of new components and of active-state changes, together with the
 * effective state from before the change. Look-ups pass over components marked destroyed, and the
 * path look-up also passes over objects whose removal steps ran.
 */
#include "platform/GameObject.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "platform/Scene.h"

namespace grim {
namespace {
std::atomic<std::uint64_t> nextObjectId{1};
}

GameObject::GameObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), scene_(&scene), id_(nextObjectId++), transform_(*this),
      anchor_(std::make_shared<Anchor>()) {
    anchor_->target = this;
}

GameObject::~GameObject() {
    // Whoever still shares the anchor reads null from here on, even while the children and
    // components below are being destroyed.
    anchor_->target = nullptr;
    children_.clear();
    components_.clear();
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    // Taken before the flag changes: under an inactive parent the flag flips while the effective
    // state stays false, and the scene needs the old value to tell the cases apart.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    scene_->onActiveChanged(*this, was);
}

bool GameObject::isDescendantOf(const GameObject& other) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == &other) return true;
    return false;
}

void GameObject::setParent(GameObject* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    // Moving an object under itself or a descendant would close an ownership loop cut off from the
    // scene, and a parent in another scene would leave scene_ wrong.
    if (newParent && (newParent == this || newParent->isDescendantOf(*this) || &newParent->scene() != scene_))
        throw std::logic_error("cannot move " + path() + " under " + newParent->path());
    // World placement is read while the old parent still applies, and is put back below against
    // the new one.
    Vec3 position = transform_.position();
    Quat rotation = transform_.rotation();
    Vec3 worldScale = transform_.lossyScale();
    bool was = activeInHierarchy();

    // Take ownership out of the old place, then hand it to the new one.
    std::unique_ptr<GameObject> self;
    auto& from = parent_ ? parent_->children_ : scene_->roots_;
    for (auto it = from.begin(); it != from.end(); ++it) {
        if (it->get() == this) {
            self = std::move(*it);
            from.erase(it);
            break;
        }
    }
    auto& to = newParent ? newParent->children_ : scene_->roots_;
    parent_ = newParent;
    to.push_back(std::move(self));

    if (keepWorld) {
        transform_.setPosition(position);
        transform_.setRotation(rotation);
        Vec3 parentScale = newParent ? newParent->transform().lossyScale() : Vec3::one();
        // A world scale of 6 under a parent scale of 2 gives a local 3; under a parent scale of 0
        // the 6 is kept, avoiding a division by zero.
        auto safeDiv = [](float a, float b) { return b != 0 ? a / b : a; };
        transform_.localScale = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                                 safeDiv(worldScale.z, parentScale.z)};
    }
    // Unlike setActive, this reports only a change of the effective state, such as an active
    // object moved under an inactive parent.
    if (was != activeInHierarchy()) scene_->onActiveChanged(*this, was);
}

namespace {
using ObjectList = std::vector<std::unique_ptr<GameObject>>;
ObjectList::iterator placeIn(ObjectList& list, const GameObject* o) {
    return std::find_if(list.begin(), list.end(), [o](const auto& p) { return p.get() == o; });
}
} // namespace

int GameObject::siblingIndex() const {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    return static_cast<int>(placeIn(list, this) - list.begin());
}

void GameObject::setSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto at = placeIn(list, this);
    // In A B C D, moving D to 1 gives A D B C, and moving A to 2 gives B C A D. An index of 99 is
    // clamped to 3.
    auto to = list.begin() + std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    // One rotation moves it and shifts the ones between by one place.
    if (to < at) std::rotate(to, at, at + 1);
    else if (at < to) std::rotate(at, at + 1, to + 1);
}

// Among children of the same name the first wins. Empty parts are skipped, so "Body//Head" equals
// "Body/Head" and an empty path gives this object.
GameObject* GameObject::findChild(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        const GameObject* next = nullptr;
        for (const auto& c : at->children_)
            if (c->name == part && !c->removing_) {
                next = c.get();
                break;
            }
        at = next;
    }
    return const_cast<GameObject*>(at);
}

std::string GameObject::path() const {
    std::string p = name;
    for (const GameObject* o = parent_; o; o = o->parent_) p = o->name + "/" + p;
    return p;
}

Component& GameObject::addComponent(const TypeInfo& type) {
    if (!type.create) throw std::logic_error("component type " + type.name + " cannot be created");
    components_.push_back(type.create());
    Component& c = *components_.back();
    // The owner is set before the scene hears of the component, so it can already be reached from
    // there.
    c.owner_ = this;
    scene_->onComponentAdded(c);
    return c;
}

// A component of a derived type matches too; the earliest added one is returned.
Component* GameObject::getComponent(const TypeInfo& type) const {
    for (const auto& c : components_)
        if (!c->destroyed_ && c->type().isA(type)) return c.get();
    return nullptr;
}

void GameObject::sendMessage(std::string_view message) {
    // Checked once: a handler that deactivates the object does not stop the remaining handlers.
    if (!activeInHierarchy()) return;
    // By index: a handler may add components to this object.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        // The reference survives growth of the list, because only the unique_ptr moves and not the
        // component. The size is read again each round, so components added by a handler get the
        // message too.
        Component& c = *components_[i];
        if (c.destroyed_) continue;
        if (const ComponentCall* call = c.type().message(message)) (*call)(c);
    }
}

bool GameObject::handlesMessage(std::string_view message) const {
    for (const auto& c : components_)
        if (!c->destroyed_ && c->type().message(message)) return true;
    return false;
}

} // namespace grim
