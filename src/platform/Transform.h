#pragma once
// Position, rotation and scale of an object, local to its parent; world values are composed on demand.
#include "platform/Math.h"

namespace grim {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale = Vec3::one();

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const;

    Vec3 position() const;
    void setPosition(Vec3 world);
    Quat rotation() const;
    void setRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().euler(); }
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::fromEuler(degrees)); }
    Vec3 localEulerAngles() const { return localRotation.euler(); }
    void setLocalEulerAngles(Vec3 degrees) { localRotation = Quat::fromEuler(degrees); }
    // The world scale, ignoring any shear a rotated parent could add.
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }

    // Local point to world point, and back.
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    // Local direction to world direction (rotation only), and back.
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(Vec3 world) const { return rotation().inverse() * world; }

    void translate(Vec3 world) { setPosition(position() + world); }
    // Turns about the object's own axes by Euler angles in degrees.
    void rotateLocal(Vec3 degrees) { localRotation = (localRotation * Quat::fromEuler(degrees)).normalized(); }
    void lookAt(Vec3 worldTarget, Vec3 up = Vec3::up());

private:
    GameObject* owner_;
};

} // namespace grim
