#pragma once
// The base of every behaviour in the game. A component lives on one GameObject and is driven by its
// scene through the steps below; it reaches other objects through references, tag and name look-ups
// and name-addressed messages, and the engine's services through scene().services().
//
// Steps, in the order one component sees them:
//   awake()          creation: once, when its object is first active in a running scene (for a loaded
//                    level: every component of the level runs it before any onEnable or start)
//   onFirstEnable()  once, right before the first onEnable()
//   onEnable()       every time it becomes enabled and its object active
//   start()          once, before its first fixedUpdate() or update()
//   fixedUpdate()    every fixed physics step (scene's fixedDeltaTime of game time)
//   update()         every frame
//   onTriggerEnter/Exit, onCollisionEnter/Stay/Exit   contact steps, after the physics step; a solid
//                    pair's enter comes once, in the step it starts touching, before its first stay
//   onOverlay()      the overlay drawing pass (textures and labels in screen pixels)
//   onDisable()      when disabled, its object deactivated, or before it is removed
//   onDestroy()      when removed (only if awake() ran)
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/Routine.h"

namespace grim {

class GameObject;
class Transform;
class Scene;
struct SceneServices;
class Collider;
struct Collision;
class PhysicsWorld;

class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    static const TypeInfo& staticType();
    virtual const TypeInfo& type() const { return staticType(); }
    static void describe(TypeBuilder<Component>& t);

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;
    const SceneServices& services() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and driven by a running scene.
    bool isActiveAndEnabled() const { return live_; }
    bool isDestroyed() const { return destroyed_; }

    // Component look-ups on this component's object (see GameObject).
    template <class T> T* getComponent() const;

    // Routines (see Routine.h). A name lets stopRoutine end every instance started with it.
    void startRoutine(Routine routine) { startRoutine({}, std::move(routine)); }
    void startRoutine(std::string name, Routine routine);
    void stopRoutine(std::string_view name);
    void stopAllRoutines();

    // Delayed calls by name: after `delay` seconds of game time, call this component's message `name`;
    // with a repeat interval above 0, again every `repeat` seconds.
    void invoke(std::string name, float delay, float repeat = 0);
    void cancelInvoke(std::string_view name);
    void cancelInvoke();
    bool isInvoking(std::string_view name) const;

    const AnchorPtr& anchor() const { return anchor_; }

    // Writes `line` to the log the first time this component says it and drops later repeats: a
    // diagnostic from a per-frame step would otherwise fill the log sixty times a second.
    void logOnce(LogLevel level, std::string_view line) const;

protected:
    virtual void awake() {}
    virtual void onFirstEnable() {}
    virtual void onEnable() {}
    virtual void start() {}
    // The empty default steps note that the component's type has none: the scene stops calling them (so an
    // override must never call these defaults).
    virtual void fixedUpdate() { idleSteps_ |= kIdleFixedUpdate; }
    virtual void update() { idleSteps_ |= kIdleUpdate; }
    virtual void onTriggerEnter(Collider& other) {}
    virtual void onTriggerExit(Collider& other) {}
    virtual void onCollisionEnter(const Collision& collision) {}
    virtual void onCollisionStay(const Collision& collision) {}
    virtual void onCollisionExit(const Collision& collision) {}
    virtual void onOverlay() { idleSteps_ |= kIdleOverlay; }
    virtual void onDisable() {}
    virtual void onDestroy() {}

private:
    friend class Scene;
    friend class GameObject;
    friend class PhysicsWorld; // delivers the contact steps

    GameObject* owner_ = nullptr;
    AnchorPtr anchor_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool firstEnabled_ = false;
    bool started_ = false;
    bool live_ = false;        // onEnable ran and onDisable has not
    bool startQueued_ = false;
    bool destroyed_ = false;
    std::size_t liveIndex_ = 0; // place in the scene's list of live components
    double destroyAt_ = -1;     // scheduled removal time, or below 0 when none
    std::uint64_t removalOrder_ = 0; // when its removal was first asked for
    mutable std::unique_ptr<std::vector<std::size_t>> loggedOnce_; // hashes of the lines logOnce wrote
    static constexpr std::uint8_t kIdleFixedUpdate = 1, kIdleUpdate = 2, kIdleOverlay = 4;
    std::uint8_t idleSteps_ = 0; // the per-step calls its type does not override
};

template <class T>
ComponentRef<T>::ComponentRef(T* component) {
    if (component) anchor_ = static_cast<Component*>(component)->anchor();
}

} // namespace grim
