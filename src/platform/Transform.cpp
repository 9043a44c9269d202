/*
 * Composes world position, rotation and scale by recursing up the parent chain on each call, and
 * turns world values back into the local fields when setting. Nothing is cached, so a change to a
 * parent shows at the next read.
 */
#include "platform/Transform.h"

#include "platform/GameObject.h"

namespace grim {

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->transformPoint(localPosition) : localPosition;
}

void Transform::setPosition(Vec3 world) {
    const Transform* p = parent();
    localPosition = p ? p->inverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? (p->rotation() * localRotation).normalized() : localRotation;
}

void Transform::setRotation(Quat world) {
    const Transform* p = parent();
    // Solves parent * local = world for the local rotation.
    localRotation = p ? (p->rotation().inverse() * world).normalized() : world;
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? scale(p->lossyScale(), localScale) : localScale;
}

Vec3 Transform::transformPoint(Vec3 local) const {
    // Scale, then rotate, then translate: with scale 2, no rotation and position (1,0,0), local
    // (3,0,0) becomes (7,0,0).
    Vec3 p = localRotation * scale(local, localScale) + localPosition;
    const Transform* up = parent();
    return up ? up->transformPoint(p) : p;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    const Transform* up = parent();
    // Undoes the ancestors first, then this object's own steps in reverse order.
    Vec3 p = up ? up->inverseTransformPoint(world) : world;
    Vec3 q = localRotation.inverse() * (p - localPosition);
    // An axis scaled to 0 cannot be undone; it gives 0 instead of a division by zero.
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.f; };
    return {safeDiv(q.x, localScale.x), safeDiv(q.y, localScale.y), safeDiv(q.z, localScale.z)};
}

void Transform::lookAt(Vec3 worldTarget, Vec3 up) {
    Vec3 dir = worldTarget - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays.
    if (dir.lengthSquared() < 1e-12f) return;
    setRotation(Quat::lookRotation(dir, up));
}

} // namespace grim
