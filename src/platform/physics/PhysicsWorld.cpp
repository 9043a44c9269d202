#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "platform/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/RayTree.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace grim {
namespace {

btVector3 bt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 ours(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion bt(Quat q) { return {q.x, q.y, q.z, q.w}; }
Quat ours(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

float largestAxis(Vec3 v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }
Vec3 absolute(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
btScalar radians(float degrees) { return degrees * SIMD_RADS_PER_DEG; }

// An orthonormal, right-handed set of axes: `first`, `second` made square to it, and their cross product
// (any square axis stands in for a `second` along `first`).
void squareAxes(Vec3 first, Vec3 second, btVector3& x, btVector3& y, btVector3& z) {
    x = bt(first);
    if (x.length2() < 1e-12f) x = btVector3(1, 0, 0);
    x.normalize();
    y = bt(second) - x * x.dot(bt(second));
    if (y.length2() < 1e-8f) btPlaneSpace1(x, y, z);
    y.normalize();
    z = x.cross(y);
}

btMatrix3x3 byColumns(const btVector3& a, const btVector3& b, const btVector3& c) {
    return btMatrix3x3(a.x(), b.x(), c.x(), a.y(), b.y(), c.y(), a.z(), b.z(), c.z());
}

int depthOf(const GameObject& o) {
    int depth = 0;
    for (const GameObject* p = o.parent(); p; p = p->parent()) ++depth;
    return depth;
}

// Contact pairs are kept by collider; registration order makes the key stable.
using PairKey = std::pair<std::uint64_t, std::uint64_t>;

} // namespace

struct PhysicsWorld::Impl {
    // What one Bullet object brings to the pair rule (see mayPair): its colliders' layers, the layers they
    // let in, whether it is a trigger volume and whether a receiver on its side hears trigger steps.
    struct PairProfile {
        LayerMask layers = kAllLayers, admits = kAllLayers;
        bool trigger = false, hearsTriggers = true;
    };
    struct ColliderEntry {
        Collider* collider;
        AnchorPtr anchor;
        std::size_t slot = 0; // place in `colliders`
        std::unique_ptr<btTriangleMesh> mesh;
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btCollisionObject> object; // standalone: static geometry and trigger volumes
        Rigidbody* body = nullptr;                  // solid part of this body's shape (the body holding it)
        Vec3 builtScale;
        btTransform placed = btTransform::getIdentity();
        PairProfile profile;
    };
    // A kinematic body below another kinematic body rides along with it: its colliders are part of the upper
    // body's shape and it has no Bullet body of its own (a living ragdoll is one compound, not one body per
    // limb). It is held by the topmost body of such a chain, and stands on its own once either is simulated.
    struct BodyEntry {
        Rigidbody* body;
        AnchorPtr anchor;
        BodyEntry* holder = this; // the body whose Bullet body carries this one's colliders
        int depth = 0;            // objects above the body's own; bodies are written back parents first
        std::unique_ptr<btCompoundShape> compound; // its colliders, in the frame of its object
        std::unique_ptr<btRigidBody> rb;
        std::vector<ColliderEntry*> children;
        bool dirty = true;
        Vec3 writtenPosition;
        Quat writtenRotation;
        PairProfile profile;
        std::vector<float>
            stillPose; // the local transforms a kinematic body stood still in (see standsAsItStood)
    };
    struct JointEntry {
        Joint* joint;
        Rigidbody* own;       // the body on the joint's object, as it was when the joint was switched on
        Rigidbody* connected; // nullptr: the world
        AnchorPtr ownAnchor, connectedAnchor;
        std::unique_ptr<btTypedConstraint> constraint; // only while one of the bodies is simulated
        bool pending = false;                          // to be looked at before the next step
    };
    struct Contact {
        Collider* a;
        Collider* b;
        AnchorPtr anchorA, anchorB;
        std::vector<ContactPoint> points; // normals towards a
        Vec3 relativeVelocity;           // a's velocity relative to b
        bool toldA = false, toldB = false; // each side heard the pair begin (trigger or collision enter)
    };
    using Pairs = std::map<PairKey, Contact>;

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    std::vector<std::unique_ptr<ColliderEntry>> colliders;
    std::unordered_map<const Collider*, ColliderEntry*> colliderIndex;
    std::vector<std::unique_ptr<BodyEntry>> bodies; // by depth once sorted
    std::unordered_map<const Rigidbody*, BodyEntry*> bodyIndex;
    bool bodyOrderDirty = false;
    std::vector<BodyEntry*> stepping; // see refreshStepping()
    bool steppingDirty = false;
    bool bodiesDirty = false; // some body waits for a rebuild (spares queries a walk over every body)
    std::vector<std::unique_ptr<JointEntry>> joints;
    std::unordered_map<const Joint*, JointEntry*> jointIndex;
    std::unordered_map<const Rigidbody*, std::vector<JointEntry*>> jointsOfBody;
    std::vector<JointEntry*> pendingJoints;
    std::uint64_t nextSequence = 1;
    // The pairs in contact as of the last step. Switching a collider off takes its pairs out at once.
    Pairs triggerPairs;
    Pairs touchPairs;

    ColliderEntry* find(const Collider& c) const {
        auto it = colliderIndex.find(&c);
        return it == colliderIndex.end() ? nullptr : it->second;
    }
    // By address only: the body may be gone.
    BodyEntry* find(const Rigidbody* b) const {
        auto it = bodyIndex.find(b);
        return it == bodyIndex.end() ? nullptr : it->second;
    }

    void forget(ColliderEntry& e) {
        colliderIndex.erase(e.collider);
        const std::size_t slot = e.slot;
        if (slot + 1 != colliders.size()) {
            colliders[slot] = std::move(colliders.back()); // frees `e`
            colliders[slot]->slot = slot;
        }
        colliders.pop_back();
    }

    // ---- shapes -------------------------------------------------------------------------------------
    void buildShape(ColliderEntry& e, bool forBody) {
        const Collider& c = *e.collider;
        Vec3 s = c.gameObject().transform().lossyScale();
        e.builtScale = s;
        e.mesh.reset();
        if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
            Vec3 h = scale(absolute(box->size), absolute(s)) * 0.5f;
            e.shape = std::make_unique<btBoxShape>(btVector3(std::max(h.x, 1e-3f), std::max(h.y, 1e-3f), std::max(h.z, 1e-3f)));
        } else if (auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
            e.shape = std::make_unique<btSphereShape>(std::max(1e-3f, sphere->radius * largestAxis(s)));
        } else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
            int axis = capsule->direction < 0 || capsule->direction > 2 ? 1 : capsule->direction;
            float along = axis == 0 ? s.x : (axis == 1 ? s.y : s.z);
            float across = axis == 0 ? std::max(std::fabs(s.y), std::fabs(s.z))
                                     : (axis == 1 ? std::max(std::fabs(s.x), std::fabs(s.z)) : std::max(std::fabs(s.x), std::fabs(s.y)));
            float r = std::max(1e-3f, capsule->radius * across);
            float h = std::max(0.f, capsule->height * std::fabs(along) - 2 * r);
            if (axis == 0) e.shape = std::make_unique<btCapsuleShapeX>(r, h);
            else if (axis == 2) e.shape = std::make_unique<btCapsuleShapeZ>(r, h);
            else e.shape = std::make_unique<btCapsuleShape>(r, h);
        } else if (auto* mesh = dynamic_cast<const MeshCollider*>(&c)) {
            const int n = static_cast<int>(mesh->vertices.size());
            if (forBody) {
                // A moving body cannot carry a concave mesh: it takes the mesh's hull.
                auto hull = std::make_unique<btConvexHullShape>();
                for (Vec3 v : mesh->vertices) hull->addPoint(bt(scale(v, s)), false);
                hull->recalcLocalAabb();
                e.shape = std::move(hull);
            } else {
                e.mesh = std::make_unique<btTriangleMesh>();
                for (std::size_t i = 0; i + 2 < mesh->triangles.size(); i += 3) {
                    int a = mesh->triangles[i], b = mesh->triangles[i + 1], d = mesh->triangles[i + 2];
                    if (a < 0 || b < 0 || d < 0 || a >= n || b >= n || d >= n) continue;
                    e.mesh->addTriangle(bt(scale(mesh->vertices[a], s)), bt(scale(mesh->vertices[b], s)),
                                        bt(scale(mesh->vertices[d], s)));
                }
                if (e.mesh->getNumTriangles() > 0) e.shape = std::make_unique<btBvhTriangleMeshShape>(e.mesh.get(), true);
                else e.shape = std::make_unique<btEmptyShape>();
            }
        } else {
            e.shape = std::make_unique<btEmptyShape>();
        }
        e.shape->setUserPointer(&e);
    }

    // The collider's shape frame in world space: its object's position and rotation, moved by `center`.
    static btTransform worldFrame(const Collider& c) {
        const Transform& t = c.gameObject().transform();
        Vec3 origin = t.transformPoint(c.center);
        return btTransform(bt(t.rotation()), bt(origin));
    }

    // ---- standalone objects -----------------------------------------------------------------------------
    void addStandalone(ColliderEntry& e) {
        buildShape(e, false);
        e.body = nullptr;
        e.object = std::make_unique<btCollisionObject>();
        e.object->setCollisionShape(e.shape.get());
        e.object->setUserPointer(&e);
        e.placed = worldFrame(*e.collider);
        e.object->setWorldTransform(e.placed);
        int group, mask;
        if (e.collider->isTrigger) {
            e.object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            e.object->setActivationState(DISABLE_DEACTIVATION);
            group = btBroadphaseProxy::SensorTrigger;
            mask = btBroadphaseProxy::AllFilter;
        } else {
            e.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            group = btBroadphaseProxy::StaticFilter;
            mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
        }
        profile(e);
        world.addCollisionObject(e.object.get(), group, mask);
        treeDirty = true;
    }

    void removeStandalone(ColliderEntry& e) {
        if (!e.object) return;
        world.removeCollisionObject(e.object.get());
        e.object.reset();
        treeDirty = true;
    }

    // Follows objects that game code moved; rebuilds shapes whose object was rescaled.
    void syncStandalone(ColliderEntry& e) {
        const Collider& c = *e.collider;
        if (!(c.gameObject().transform().lossyScale() == e.builtScale)) {
            removeStandalone(e);
            addStandalone(e);
            return;
        }
        btTransform now = worldFrame(c);
        if (now == e.placed) return;
        e.placed = now;
        e.object->setWorldTransform(now);
        world.updateSingleAabb(e.object.get());
        treeStale = true;
    }

    // ---- bodies ---------------------------------------------------------------------------------------------
    static btTransform bodyFrame(const Rigidbody& b) {
        const Transform& t = b.gameObject().transform();
        return btTransform(bt(t.rotation()), bt(t.position()));
    }

    void attach(ColliderEntry& e, BodyEntry& be) {
        removeStandalone(e);
        buildShape(e, true);
        e.body = be.body;
        be.children.push_back(&e);
        be.dirty = true;
        bodiesDirty = true;
    }

    void detach(ColliderEntry& e) {
        if (!e.body) return;
        if (BodyEntry* be = find(e.body)) {
            std::erase(be->children, &e);
            be->dirty = true;
            bodiesDirty = true;
        }
        e.body = nullptr;
    }

    void removeRigidBody(BodyEntry& be) {
        dropJoints(be.body); // constraints hold on to the Bullet body
        if (be.rb) {
            world.removeRigidBody(be.rb.get());
            be.rb.reset();
            treeDirty = true;
        }
        be.compound.reset();
    }

    // The body that carries `be`'s colliders: `be` itself, or the topmost of a chain of kinematic bodies
    // above it.
    BodyEntry* holderOf(BodyEntry& be) const {
        BodyEntry* h = &be;
        while (h->body->isKinematic_) {
            const GameObject* parent = h->body->gameObject().parent();
            BodyEntry* up = parent ? find(parent->getComponentInParent<Rigidbody>(true)) : nullptr;
            if (!up || !up->body->isKinematic_) break;
            h = up;
        }
        return h;
    }

    // Where a solid collider belongs: the holder of its nearest body, or nowhere (static geometry). A
    // switched-off nearest body leaves it static.
    BodyEntry* holderFor(const Collider& c) const {
        BodyEntry* be = find(c.attachedRigidbody());
        return be ? holderOf(*be) : nullptr;
    }

    // Puts every solid collider below `top` where it now belongs, after a body there came, went or changed
    // between kinematic and simulated; the bodies there are rebuilt before the next step or query.
    void regroup(const GameObject& top) {
        for (Rigidbody* b : top.getComponentsInChildren<Rigidbody>(true))
            if (BodyEntry* be = find(b)) {
                be->dirty = true;
                bodiesDirty = true;
            }
        for (Collider* c : top.getComponentsInChildren<Collider>(true)) {
            ColliderEntry* ce = find(*c);
            if (!ce || c->isTrigger) continue;
            BodyEntry* h = holderFor(*c);
            if (h ? ce->body == h->body : ce->object != nullptr) continue;
            detach(*ce);
            if (h) attach(*ce, *h);
            else addStandalone(*ce);
        }
    }

    // (Re)creates the Bullet body from the current children, mass and flags, keeping its motion. A carried
    // body has none.
    void rebuild(BodyEntry& be) {
        be.stillPose.clear(); // the next step follows the object whatever it compares against
        BodyEntry* holder = holderOf(be);
        if (holder != be.holder) steppingDirty = true;
        be.holder = holder;
        if (be.holder != &be) {
            removeRigidBody(be);
            be.dirty = false;
            return;
        }
        btVector3 linear(0, 0, 0), angular(0, 0, 0);
        if (be.rb) {
            linear = be.rb->getLinearVelocity();
            angular = be.rb->getAngularVelocity();
        } else {
            linear = bt(be.body->velocity_);
            angular = bt(be.body->angularVelocity_);
        }
        removeRigidBody(be);
        Rigidbody& b = *be.body;
        const btTransform frame = bodyFrame(b);
        // A tree over the children pays off only for many of them.
        const int n = static_cast<int>(be.children.size());
        be.compound = std::make_unique<btCompoundShape>(n > kCompoundTreeFrom, n);
        const Vec3 bodyScale = b.transform().lossyScale();
        for (ColliderEntry* ce : be.children)
            be.compound->addChildShape(localFrame(be, *ce, frame, bodyScale), ce->shape.get());
        bool kinematic = b.isKinematic_;
        btScalar mass = kinematic ? 0.f : std::max(1e-4f, b.mass);
        btVector3 inertia(0, 0, 0);
        if (!kinematic && n > 0) be.compound->calculateLocalInertia(mass, inertia);
        if (!kinematic && n == 0) inertia = btVector3(1, 1, 1) * mass * 0.1f;
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, be.compound.get(), inertia);
        info.m_startWorldTransform = frame;
        info.m_friction = 0.6f;
        info.m_restitution = 0.f;
        be.rb = std::make_unique<btRigidBody>(info);
        be.rb->setUserPointer(&be);
        if (kinematic) {
            be.rb->setCollisionFlags(be.rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            be.rb->setActivationState(DISABLE_DEACTIVATION);
        } else {
            be.rb->setLinearVelocity(linear);
            be.rb->setAngularVelocity(angular);
        }
        profile(be);
        world.addRigidBody(be.rb.get());
        treeDirty = true;
        applySettings(be);
        be.writtenPosition = b.transform().position();
        be.writtenRotation = b.transform().rotation();
        be.dirty = false;
    }

    void applySettings(BodyEntry& be) {
        Rigidbody& b = *be.body;
        btRigidBody& rb = *be.rb;
        // Per-second drag turned into Bullet's damping fraction.
        auto damping = [](float drag) { return drag <= 0 ? 0.f : 1.f - 1.f / (1.f + drag); };
        rb.setDamping(damping(b.drag), damping(b.angularDrag));
        rb.setAngularFactor(b.freezeRotation ? btVector3(0, 0, 0) : btVector3(1, 1, 1));
        if (b.useGravity) {
            rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            rb.setGravity(world.getGravity());
        } else {
            rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            rb.setGravity(btVector3(0, 0, 0));
        }
    }

    static constexpr int kCompoundTreeFrom = 4; // children

    // Where a collider sits in its body's frame (`frame`, the body's object in the world, scaled by
    // `bodyScale`). One on the body's own object or on a child of it (a living ragdoll's limbs) is placed
    // from the local transforms alone; one farther down through the world.
    static btTransform localFrame(const BodyEntry& be, const ColliderEntry& ce, const btTransform& frame,
                                  Vec3 bodyScale) {
        const GameObject& o = ce.collider->gameObject();
        const GameObject& top = be.body->gameObject();
        if (&o == &top)
            return btTransform(btQuaternion::getIdentity(), bt(scale(ce.collider->center, bodyScale)));
        if (o.parent() == &top) {
            const Transform& t = o.transform();
            const Vec3 at = t.localRotation * scale(ce.collider->center, t.localScale) + t.localPosition;
            return btTransform(bt(t.localRotation), bt(scale(at, bodyScale)));
        }
        return frame.inverse() * worldFrame(*ce.collider);
    }

    // The world scale of a collider's object, the same as its transform gives, spared the walk up the
    // hierarchy for the body's own object and its children.
    static Vec3 scaleOf(const BodyEntry& be, const ColliderEntry& ce, Vec3 bodyScale) {
        const GameObject& o = ce.collider->gameObject();
        const GameObject& top = be.body->gameObject();
        if (&o == &top) return bodyScale;
        if (o.parent() == &top) return scale(bodyScale, o.transform().localScale);
        return o.transform().lossyScale();
    }

    // A kinematic body follows its object, children included (animated hit zones). Bullet brings every
    // active object's bounds up to date in its step, so nothing more is asked of it here.
    // Says whether anything moved.
    bool followObject(BodyEntry& be, Vec3 bodyScale) {
        btRigidBody& rb = *be.rb;
        const btTransform frame = bodyFrame(*be.body);
        const bool moved = !(frame == rb.getWorldTransform());
        if (moved) {
            rb.setWorldTransform(frame);
            rb.setInterpolationWorldTransform(frame);
        }
        bool reshaped = false;
        for (int i = 0; i < static_cast<int>(be.children.size()); ++i) {
            btTransform local = localFrame(be, *be.children[i], frame, bodyScale);
            if (!(local == be.compound->getChildTransform(i))) {
                be.compound->updateChildTransform(i, local, false);
                reshaped = true;
            }
        }
        if (reshaped) be.compound->recalculateLocalAabb();
        return moved || reshaped;
    }

    // A kinematic body that stood still through a step keeps the local transforms it stood in; while they
    // stay the same it costs the next steps one comparison each, not a rebuild of its compound's frames.
    // Only for a body on a top-level object whose colliders sit on it or its children (the others always
    // follow their objects), and never for one that moved in the last step (it would only pay for the copy).
    template <class Visit> static bool visitPose(const BodyEntry& be, Visit&& visit) {
        const GameObject& top = be.body->gameObject();
        if (top.parent()) return false;
        auto each = [&](const Transform& t, Vec3 center) {
            for (float v : {t.localPosition.x, t.localPosition.y, t.localPosition.z, t.localRotation.x,
                            t.localRotation.y, t.localRotation.z, t.localRotation.w, t.localScale.x,
                            t.localScale.y, t.localScale.z, center.x, center.y, center.z})
                if (!visit(v)) return false;
            return true;
        };
        if (!each(top.transform(), {})) return false;
        for (const ColliderEntry* ce : be.children) {
            const GameObject& o = ce->collider->gameObject();
            if (&o != &top && o.parent() != &top) return false;
            if (!each(o.transform(), ce->collider->center)) return false;
        }
        return true;
    }
    static bool standsAsItStood(const BodyEntry& be) {
        if (be.stillPose.empty()) return false;
        std::size_t i = 0;
        return visitPose(be, [&](float v) { return i < be.stillPose.size() && be.stillPose[i++] == v; }) &&
               i == be.stillPose.size();
    }
    static void keepStillPose(BodyEntry& be) {
        be.stillPose.clear();
        if (!visitPose(be, [&](float v) {
                be.stillPose.push_back(v);
                return true;
            }))
            be.stillPose.clear();
    }

    void syncBodyBeforeStep(BodyEntry& be) {
        Rigidbody& b = *be.body;
        if (b.isKinematic_ && !be.dirty && be.rb && standsAsItStood(be)) {
            b.dropPushes();
            return;
        }
        // Scaled children rebuild their shapes, so the body is rebuilt too.
        const Vec3 bodyScale = be.children.empty() ? Vec3{} : b.transform().lossyScale();
        for (ColliderEntry* ce : be.children)
            if (!(scaleOf(be, *ce, bodyScale) == ce->builtScale)) {
                buildShape(*ce, true);
                be.dirty = true;
            }
        if (be.dirty) rebuild(be);
        if (!be.rb) return; // carried since the last step
        btRigidBody& rb = *be.rb;
        if (b.isKinematic_) {
            if (followObject(be, bodyScale))
                be.stillPose.clear();
            else
                keepStillPose(be);
        } else {
            be.stillPose.clear();
            applySettings(be);
            Vec3 p = b.transform().position();
            Quat q = b.transform().rotation();
            if (!(p == be.writtenPosition) || !(q == be.writtenRotation)) {
                // Moved by game code: teleport there.
                rb.setWorldTransform(bodyFrame(b));
                rb.setInterpolationWorldTransform(rb.getWorldTransform());
                world.updateSingleAabb(&rb);
            }
            if (b.velocityDirty_) {
                rb.setLinearVelocity(bt(b.velocity_));
                rb.setAngularVelocity(bt(b.angularVelocity_));
            }
            if (!(b.pendingVelocityChange_ == Vec3{})) rb.setLinearVelocity(rb.getLinearVelocity() + bt(b.pendingVelocityChange_));
            if (!(b.pendingAngularVelocityChange_ == Vec3{}))
                rb.setAngularVelocity(rb.getAngularVelocity() + bt(b.pendingAngularVelocityChange_) * rb.getAngularFactor());
            rb.applyCentralForce(bt(b.pendingForce_));
            rb.applyCentralImpulse(bt(b.pendingImpulse_));
            rb.applyTorque(bt(b.pendingTorque_));
            rb.applyTorqueImpulse(bt(b.pendingTorqueImpulse_));
            bool pushed = b.velocityDirty_ || !(b.pendingForce_ == Vec3{}) || !(b.pendingImpulse_ == Vec3{}) ||
                          !(b.pendingTorque_ == Vec3{}) || !(b.pendingTorqueImpulse_ == Vec3{}) ||
                          !(b.pendingVelocityChange_ == Vec3{}) || !(b.pendingAngularVelocityChange_ == Vec3{});
            if (pushed) rb.activate(true);
        }
        b.dropPushes();
    }

    // Simulated bodies write their pose back to their objects. Parents go first (bodies are sorted by depth):
    // a body written before its parent would be carried off by the parent's move.
    void syncBodyAfterStep(BodyEntry& be) {
        Rigidbody& b = *be.body;
        if (!be.rb) return;
        if (!b.isKinematic_) {
            const btTransform& t = be.rb->getWorldTransform();
            b.transform().setPosition(ours(t.getOrigin()));
            b.transform().setRotation(ours(t.getRotation()).normalized());
            be.writtenPosition = b.transform().position();
            be.writtenRotation = b.transform().rotation();
        }
        b.velocity_ = ours(be.rb->getLinearVelocity());
        b.angularVelocity_ = ours(be.rb->getAngularVelocity());
    }

    // The bodies that have a Bullet body of their own, by depth: only those are stepped (a horde's carried
    // limbs cost nothing from step to step).
    void refreshStepping() {
        if (bodyOrderDirty) {
            std::stable_sort(bodies.begin(), bodies.end(),
                             [](const auto& a, const auto& b) { return a->depth < b->depth; });
            bodyOrderDirty = false;
            steppingDirty = true;
        }
        if (!steppingDirty) return;
        steppingDirty = false;
        stepping.clear();
        for (auto& be : bodies)
            if (be->holder == be.get()) stepping.push_back(be.get());
    }

    // Everything asked since the last step (new colliders and bodies, flags) is in Bullet now.
    void flush() {
        if (!bodiesDirty) return;
        bodiesDirty = false;
        for (auto& be : bodies)
            if (be->dirty) rebuild(*be);
    }

    // ---- joints ------------------------------------------------------------------------------------------
    void markPending(JointEntry& j) {
        if (j.pending) return;
        j.pending = true;
        pendingJoints.push_back(&j);
    }

    void destroyConstraint(JointEntry& j) {
        if (!j.constraint) return;
        world.removeConstraint(j.constraint.get());
        j.constraint.reset();
    }

    // The body's Bullet side is about to change: its joints let go and are looked at again before the next
    // step.
    void dropJoints(const Rigidbody* body) {
        auto it = jointsOfBody.find(body);
        if (it == jointsOfBody.end()) return;
        for (JointEntry* j : it->second) {
            destroyConstraint(*j);
            markPending(*j);
        }
    }

    void buildPendingJoints() {
        if (pendingJoints.empty()) return;
        std::vector<JointEntry*> todo;
        todo.swap(pendingJoints);
        for (JointEntry* j : todo) {
            j->pending = false;
            build(*j);
        }
    }

    // Puts the joint in force when both bodies are in the world and one of them is simulated. The poses they
    // have now are its rest pose.
    void build(JointEntry& j) {
        destroyConstraint(j);
        if (!j.ownAnchor || !j.ownAnchor->target) return;
        BodyEntry* own = find(j.own);
        if (!own) return;
        BodyEntry* other = nullptr;
        if (j.connected) {
            if (!j.connectedAnchor->target) return;
            other = find(j.connected);
            if (!other) return;
        }
        if (own->body->isKinematic_ && (!other || other->body->isKinematic_)) return; // nothing to hold yet
        // A carried side holds through the body that carries it.
        own = own->holder;
        if (other) other = other->holder;
        if (!own->rb || (other && (!other->rb || other == own))) return;

        const Joint& joint = *j.joint;
        const Transform& t = joint.transform();
        const Quat turn = t.rotation();
        const btVector3 pivot = bt(t.transformPoint(joint.anchor));
        btRigidBody& ownBody = *own->rb;
        btRigidBody& otherBody = other ? *other->rb : btTypedConstraint::getFixedBody();
        const btTransform otherFrame = other ? otherBody.getWorldTransform() : btTransform::getIdentity();
        btVector3 x, y, z;
        if (auto* cone = dynamic_cast<const CharacterJoint*>(&joint)) {
            // Bullet's cone twists about the frame's x axis; its first swing span is about z, the second
            // about y.
            squareAxes(turn * joint.axis, turn * cone->swingAxis, x, y, z);
            const btTransform frame(byColumns(x, y, z), pivot);
            auto c = std::make_unique<btConeTwistConstraint>(otherBody, ownBody, otherFrame.inverse() * frame,
                                                             ownBody.getWorldTransform().inverse() * frame);
            c->setLimit(radians(cone->swingLimit2), radians(cone->swingLimit), radians(cone->twistLimit));
            j.constraint = std::move(c);
        } else if (auto* hinge = dynamic_cast<const HingeJoint*>(&joint)) {
            // Bullet's hinge turns about the frame's z axis; its angle is the second body's against the
            // first.
            squareAxes(turn * joint.axis, Vec3::up(), x, y, z);
            const btTransform frame(byColumns(y, z, x), pivot);
            auto c = std::make_unique<btHingeConstraint>(otherBody, ownBody, otherFrame.inverse() * frame,
                                                         ownBody.getWorldTransform().inverse() * frame);
            if (hinge->useLimits) c->setLimit(radians(hinge->minAngle), radians(hinge->maxAngle));
            j.constraint = std::move(c);
        } else {
            return;
        }
        world.addConstraint(j.constraint.get(), /*disableCollisionsBetweenLinkedBodies=*/true);
        ownBody.activate(true);
        if (other) otherBody.activate(true);
    }

    // ---- contact steps -----------------------------------------------------------------------------------
    // Receivers: the collider's object, and its body's object when that is another one.
    static void deliver(Collider& self, const std::function<void(Component&)>& call) {
        AnchorPtr targets[2] = {self.gameObject().anchor(), nullptr};
        if (Rigidbody* rb = self.attachedRigidbody(); rb && &rb->gameObject() != &self.gameObject())
            targets[1] = rb->gameObject().anchor();
        for (const AnchorPtr& alive : targets) {
            if (!alive || !alive->target) continue;
            auto* o = static_cast<GameObject*>(alive->target);
            for (std::size_t i = 0; i < o->components().size() && alive->target; ++i) {
                Component& c = *o->components()[i];
                if (c.isActiveAndEnabled()) call(c);
            }
        }
    }

    // What one side of a pair is told about the other; exits carry no contact points.
    static Collision collisionFor(const Contact& c, bool forA, bool withPoints) {
        Collision col;
        Collider* other = forA ? c.b : c.a;
        col.collider = other;
        col.rigidbody = other->attachedRigidbody();
        col.gameObject = &other->gameObject();
        col.relativeVelocity = forA ? c.relativeVelocity : -c.relativeVelocity;
        if (withPoints)
            for (const ContactPoint& p : c.points)
                col.contacts.push_back({p.point, forA ? p.normal : -p.normal, p.separation});
        return col;
    }

    // A pair ended: each side that heard it begin hears the exit, while both colliders are still whole.
    static void tellEnded(const Contact& c, bool trigger) {
        auto whole = [&] { return c.anchorA->target && c.anchorB->target; };
        for (bool toA : {true, false}) {
            if (!(toA ? c.toldA : c.toldB) || !whole()) continue;
            Collider& self = toA ? *c.a : *c.b;
            Collider& other = toA ? *c.b : *c.a;
            if (trigger) {
                deliver(self, [&](Component& r) { r.onTriggerExit(other); });
            } else {
                const Collision col = collisionFor(c, toA, false);
                deliver(self, [&](Component& r) { r.onCollisionExit(col); });
            }
        }
    }

    // Takes the collider's pairs out of `pairs` and gives them back.
    std::vector<Contact> takePairsOf(Pairs& pairs, const Collider& collider) {
        std::vector<Contact> out;
        for (auto it = pairs.begin(); it != pairs.end();) {
            if (it->second.a == &collider || it->second.b == &collider) {
                out.push_back(std::move(it->second));
                it = pairs.erase(it);
                ++pairsTakenOut;
            } else {
                ++it;
            }
        }
        return out;
    }
    // Counts pairs taken out of the live sets: while it stands still, a delivery's place in them is good.
    std::uint64_t pairsTakenOut = 0;

    // This step's pairs become the live ones, keeping what each side of a continuing pair was told; the
    // pairs that ended are handed back. Both sets are in key order, so one walk matches them up.
    static Pairs carryOver(Pairs& live, Pairs&& fresh) {
        Pairs old = std::exchange(live, std::move(fresh));
        auto o = old.begin();
        for (auto& [key, c] : live) {
            while (o != old.end() && o->first < key) ++o;
            if (o == old.end()) break;
            if (o->first != key) continue;
            c.toldA = o->second.toldA;
            c.toldB = o->second.toldB;
            o = old.erase(o);
        }
        return old;
    }

    // Tells both sides of every live pair that `wanted` picks, A first, and whether that side hears of the pair
    // for the first time. A handler may switch colliders off and so take pairs out (never add any): the walk
    // then finds its place again by key.
    template <class Wanted, class Tell>
    void tellLive(Pairs& pairs, Wanted&& wanted, Tell&& tell) {
        for (auto it = pairs.begin(); it != pairs.end();) {
            if (!wanted(it->second)) {
                ++it;
                continue;
            }
            const PairKey key = it->first;
            for (bool toA : {true, false}) {
                const std::uint64_t taken = pairsTakenOut;
                bool& told = toA ? it->second.toldA : it->second.toldB;
                const bool first = !told;
                told = true;
                tell(it->second, toA, first);
                if (pairsTakenOut != taken && (it = pairs.find(key)) == pairs.end()) break;
            }
            it = it == pairs.end() ? pairs.upper_bound(key) : std::next(it);
        }
    }

    // Rays walk a tree of our own over every object's bounds: Bullet's broadphase visits every box along
    // the whole ray however near the first hit is. Rebuilt when objects come or go, refitted after steps.
    RayTree tree;
    std::vector<const btCollisionObject*> treeObjects;
    bool treeDirty = true;  // the set of objects changed
    bool treeStale = false; // objects moved
    static constexpr int kRefitsPerBuild = 25;
    int refitsSinceBuild = 0;
    void refreshTree() {
        flush();
        if (!treeDirty && !treeStale) return;
        const auto& objects = world.getCollisionObjectArray();
        std::vector<RayTree::Box> boxes;
        boxes.reserve(static_cast<std::size_t>(objects.size()));
        if (treeDirty) treeObjects.clear();
        for (int i = 0; i < objects.size(); ++i) {
            const btCollisionObject* o = objects[i];
            if (treeDirty) treeObjects.push_back(o);
            const btBroadphaseProxy* p = o->getBroadphaseHandle();
            boxes.push_back({ours(p->m_aabbMin), ours(p->m_aabbMax)});
        }
        // Refitting keeps the tree's shape from when it was built, which loosens as objects wander far
        // from where they were (a horde converging on the player): build it anew now and then.
        if (treeDirty || ++refitsSinceBuild >= kRefitsPerBuild) {
            tree.build(boxes);
            refitsSinceBuild = 0;
        } else {
            tree.refit(boxes);
        }
        treeDirty = treeStale = false;
    }

    // ---- which collider a hit or contact point belongs to ----------------------------------------------
    Collider* colliderOf(const btCollisionObject* object, int childIndex) const {
        if (!object) return nullptr;
        if (object->getInternalType() == btCollisionObject::CO_RIGID_BODY && object->getUserPointer()) {
            auto* be = static_cast<BodyEntry*>(object->getUserPointer());
            if (childIndex >= 0 && childIndex < static_cast<int>(be->children.size()))
                return be->children[childIndex]->collider;
            return be->children.size() == 1 ? be->children[0]->collider : nullptr;
        }
        auto* e = static_cast<ColliderEntry*>(object->getUserPointer());
        return e ? e->collider : nullptr;
    }

    static bool passes(const Collider* c, LayerMask mask) {
        return c && !c->isTrigger && (mask & layerBit(c->gameObject().layer));
    }

    // ---- which pairs are made ---------------------------------------------------------------------------
    // A pair is made only when each side's layer is in the other's `contactLayers`, and a pair with a
    // trigger volume in it only when a receiver on either side has a type that hears trigger steps. Pairs
    // nobody reads (a zombie's strike volume against the other zombies' bodies, triggers against triggers)
    // so cost the step nothing. Solid pairs are made as before: they push bodies apart whoever listens.
    static bool admits(const Collider& self, const Collider& other) {
        return self.contactLayers.contains(other.gameObject().layer);
    }

    static bool hearsTriggers(const GameObject& o) {
        for (const auto& c : o.components())
            if (c->type().contactSteps & TypeInfo::kReadsTriggers) return true;
        return false;
    }

    // The receivers a contact of `c` is delivered to (see deliver()): its object and its body's object.
    static bool receiversHearTriggers(const Collider& c) {
        if (hearsTriggers(c.gameObject())) return true;
        const Rigidbody* rb = c.attachedRigidbody();
        return rb && &rb->gameObject() != &c.gameObject() && hearsTriggers(rb->gameObject());
    }

    bool mayPair(const btCollisionObject* o0, const btCollisionObject* o1) const {
        const PairProfile& a = profileOf(o0);
        const PairProfile& b = profileOf(o1);
        if (!(a.layers & b.admits) || !(b.layers & a.admits)) return false;
        return !(a.trigger || b.trigger) || a.hearsTriggers || b.hearsTriggers;
    }

    static const PairProfile& profileOf(const btCollisionObject* o) {
        static const PairProfile open;
        const void* owner = o->getUserPointer();
        if (!owner) return open;
        if (o->getInternalType() == btCollisionObject::CO_RIGID_BODY)
            return static_cast<const BodyEntry*>(owner)->profile;
        return static_cast<const ColliderEntry*>(owner)->profile;
    }

    // Worked out when the Bullet object is made, and again when a reader is switched on near it.
    static void profile(ColliderEntry& e) {
        const Collider& c = *e.collider;
        e.profile = {layerBit(c.gameObject().layer), c.contactLayers.bits, c.isTrigger,
                     receiversHearTriggers(c)};
    }
    static void profile(BodyEntry& be) {
        if (be.children.empty()) {
            be.profile = {};
            return;
        }
        be.profile = {0, 0, false, false};
        for (const ColliderEntry* ce : be.children) {
            const Collider& c = *ce->collider;
            be.profile.layers |= layerBit(c.gameObject().layer);
            be.profile.admits |= c.contactLayers.bits;
            be.profile.hearsTriggers = be.profile.hearsTriggers || receiversHearTriggers(c);
        }
    }

    struct PairFilter final : btOverlapFilterCallback {
        explicit PairFilter(const Impl& impl) : impl(impl) {}
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            // Bullet's own group and mask test first (static geometry never pairs with static geometry).
            if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
                !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
                return false;
            return impl.mayPair(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                static_cast<const btCollisionObject*>(p1->m_clientObject));
        }
        const Impl& impl;
    };
    PairFilter pairFilter{*this};
};

// ---------------------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Scene& scene, Vec3 gravity) : impl_(std::make_unique<Impl>()), scene_(scene), gravity_(gravity) {
    impl_->world.setGravity(bt(gravity));
    impl_->world.getPairCache()->setOverlapFilterCallback(&impl_->pairFilter);
}

PhysicsWorld::~PhysicsWorld() {
    for (auto& j : impl_->joints) impl_->destroyConstraint(*j);
    for (auto& be : impl_->bodies) impl_->removeRigidBody(*be);
    for (auto& ce : impl_->colliders) impl_->removeStandalone(*ce);
}

std::size_t PhysicsWorld::colliderCount() const { return impl_->colliders.size(); }

std::size_t PhysicsWorld::pairCount() const {
    return static_cast<std::size_t>(impl_->world.getPairCache()->getNumOverlappingPairs());
}

std::size_t PhysicsWorld::activeJointCount() const {
    return static_cast<std::size_t>(std::count_if(impl_->joints.begin(), impl_->joints.end(),
                                                  [](const auto& j) { return j->constraint != nullptr; }));
}

void PhysicsWorld::addCollider(Collider& collider) {
    if (impl_->find(collider)) return;
    auto entry = std::make_unique<Impl::ColliderEntry>();
    entry->collider = &collider;
    entry->anchor = collider.anchor();
    entry->slot = impl_->colliders.size();
    collider.sequence_ = impl_->nextSequence++;
    Impl::ColliderEntry& e = *entry;
    impl_->colliders.push_back(std::move(entry));
    impl_->colliderIndex.emplace(&collider, &e);
    Impl::BodyEntry* holder = collider.isTrigger ? nullptr : impl_->holderFor(collider);
    if (holder) impl_->attach(e, *holder);
    else impl_->addStandalone(e);
}

void PhysicsWorld::removeCollider(Collider& collider) {
    Impl& m = *impl_;
    Impl::ColliderEntry* e = m.find(collider);
    if (!e) return;
    m.detach(*e);
    m.removeStandalone(*e);
    m.forget(*e);
    // A closing level tells nobody, and no step comes after it to read the pairs left behind.
    if (scene_.closing()) return;
    // Its contacts end as if the volumes parted. They leave the live pairs first, so a handler below that
    // switches colliders on or off finds the world as it now is.
    std::vector<Impl::Contact> triggers = m.takePairsOf(m.triggerPairs, collider);
    std::vector<Impl::Contact> touches = m.takePairsOf(m.touchPairs, collider);
    for (const Impl::Contact& c : triggers) Impl::tellEnded(c, true);
    for (const Impl::Contact& c : touches) Impl::tellEnded(c, false);
}

void PhysicsWorld::addBody(Rigidbody& body) {
    Impl& m = *impl_;
    if (m.find(&body)) return;
    auto entry = std::make_unique<Impl::BodyEntry>();
    entry->body = &body;
    entry->anchor = body.anchor();
    entry->depth = depthOf(body.gameObject());
    Impl::BodyEntry& be = *entry;
    m.bodies.push_back(std::move(entry));
    m.bodyIndex.emplace(&body, &be);
    m.bodyOrderDirty = true;
    // Solid colliders below it that were static level geometry, or part of a body farther up, become its
    // shape (or that of the body carrying it).
    m.regroup(body.gameObject());
    m.rebuild(be);
}

void PhysicsWorld::removeBody(Rigidbody& body) {
    Impl& m = *impl_;
    Impl::BodyEntry* be = m.find(&body);
    if (!be) return;
    m.removeRigidBody(*be);
    m.bodyIndex.erase(&body);
    std::erase_if(m.bodies, [&](const auto& b) { return b.get() == be; });
    m.steppingDirty = true;
    // Its colliders, and those of the bodies below it that it carried, go where they now belong.
    for (Rigidbody* below : body.gameObject().getComponentsInChildren<Rigidbody>(true))
        if (Impl::BodyEntry* other = m.find(below); other && other->holder == be) other->holder = other;
    m.regroup(body.gameObject());
}

void PhysicsWorld::bodyChanged(Rigidbody& body) {
    if (impl_->find(&body)) impl_->regroup(body.gameObject());
}

void PhysicsWorld::addJoint(Joint& joint) {
    Impl& m = *impl_;
    if (m.jointIndex.count(&joint)) return;
    auto entry = std::make_unique<Impl::JointEntry>();
    Impl::JointEntry& j = *entry;
    j.joint = &joint;
    j.own = joint.body();
    j.connected = joint.connectedBody.get();
    if (j.own) j.ownAnchor = j.own->anchor();
    if (j.connected) j.connectedAnchor = j.connected->anchor();
    for (Rigidbody* b : {j.own, j.connected})
        if (b && !(b == j.connected && b == j.own)) m.jointsOfBody[b].push_back(&j);
    m.joints.push_back(std::move(entry));
    m.jointIndex.emplace(&joint, &j);
    m.markPending(j);
}

void PhysicsWorld::removeJoint(Joint& joint) {
    Impl& m = *impl_;
    auto found = m.jointIndex.find(&joint);
    if (found == m.jointIndex.end()) return;
    Impl::JointEntry* j = found->second;
    m.jointIndex.erase(found);
    m.destroyConstraint(*j);
    for (Rigidbody* b : {j->own, j->connected}) {
        auto it = m.jointsOfBody.find(b);
        if (it == m.jointsOfBody.end()) continue;
        std::erase(it->second, j);
        if (it->second.empty()) m.jointsOfBody.erase(it);
    }
    std::erase(m.pendingJoints, j);
    std::erase_if(m.joints, [&](const auto& e) { return e.get() == j; });
}

void PhysicsWorld::fixedStep(float dt) {
    Impl& m = *impl_;
    for (auto& ce : m.colliders)
        if (ce->object) m.syncStandalone(*ce);
    m.flush(); // carried bodies too, so the ones that stand on their own now are stepped
    m.refreshStepping();
    for (Impl::BodyEntry* be : m.stepping) m.syncBodyBeforeStep(*be);
    m.bodiesDirty = false;
    m.buildPendingJoints();
    m.world.stepSimulation(dt, 0, dt);
    m.treeStale = true;
    for (Impl::BodyEntry* be : m.stepping) m.syncBodyAfterStep(*be);

    // Gather this step's trigger overlaps and solid contacts by collider pair.
    Impl::Pairs triggers, touches;
    const int manifolds = m.dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* manifold = m.dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = manifold->getBody0();
        const btCollisionObject* o1 = manifold->getBody1();
        for (int k = 0; k < manifold->getNumContacts(); ++k) {
            const btManifoldPoint& pt = manifold->getContactPoint(k);
            if (pt.getDistance() > 0.001f) continue;
            Collider* a = m.colliderOf(o0, pt.m_index0);
            Collider* b = m.colliderOf(o1, pt.m_index1);
            if (!a || !b || a == b || !Impl::admits(*a, *b) || !Impl::admits(*b, *a)) continue;
            bool trigger = a->isTrigger || b->isTrigger;
            if (a->sequence() > b->sequence()) std::swap(a, b), std::swap(o0, o1);
            PairKey key{a->sequence(), b->sequence()};
            auto& bucket = trigger ? triggers : touches;
            auto it = bucket.lower_bound(key);
            const bool added = it == bucket.end() || it->first != key;
            if (added) it = bucket.emplace_hint(it, key, Impl::Contact{a, b, a->anchor(), b->anchor(), {}, {}});
            if (!trigger) {
                // Bullet's normal points from the second object to the first.
                Vec3 n = ours(pt.m_normalWorldOnB);
                if (a != m.colliderOf(manifold->getBody0(), pt.m_index0)) n = -n;
                it->second.points.push_back({ours(pt.getPositionWorldOnB()), n, pt.getDistance()});
                if (added) {
                    auto velocityOf = [](const btCollisionObject* o) {
                        const btRigidBody* rb = btRigidBody::upcast(o);
                        return rb ? ours(rb->getLinearVelocity()) : Vec3{};
                    };
                    it->second.relativeVelocity = velocityOf(o0) - velocityOf(o1);
                }
            }
            if (trigger) break;
        }
    }

    // This step's pairs are the live ones before anyone hears of them: a handler below that switches a
    // collider off takes that collider's pairs out at once and tells their exits, so none is told twice.
    const Impl::Pairs endedTriggers = Impl::carryOver(m.triggerPairs, std::move(triggers));
    const Impl::Pairs endedTouches = Impl::carryOver(m.touchPairs, std::move(touches));
    // Exits first (pairs that ended), then enters and stays. Handlers may switch colliders off or remove
    // objects: every pair is looked up again before each side hears it, and skipped once it is gone.
    for (const auto& [key, c] : endedTriggers) Impl::tellEnded(c, true);
    for (const auto& [key, c] : endedTouches) Impl::tellEnded(c, false);

    // Enters for the pairs that began in this step (no side has heard of them yet), then stays for all.
    m.tellLive(m.triggerPairs, [](const Impl::Contact& c) { return !c.toldA; },
               [](const Impl::Contact& c, bool toA, bool) {
                   Collider& other = toA ? *c.b : *c.a;
                   Impl::deliver(toA ? *c.a : *c.b, [&](Component& r) { r.onTriggerEnter(other); });
               });
    // A solid pair's enter goes to each side that has not heard of it yet, every enter before any stay.
    m.tellLive(m.touchPairs, [](const Impl::Contact& c) { return !c.toldA || !c.toldB; },
               [](const Impl::Contact& c, bool toA, bool first) {
                   if (!first) return;
                   const Collision col = Impl::collisionFor(c, toA, true);
                   Impl::deliver(toA ? *c.a : *c.b, [&](Component& r) { r.onCollisionEnter(col); });
               });
    m.tellLive(m.touchPairs, [](const Impl::Contact&) { return true; }, [](const Impl::Contact& c, bool toA, bool) {
        // A copy: the pair may be taken out while its receivers run.
        const Collision col = Impl::collisionFor(c, toA, true);
        Impl::deliver(toA ? *c.a : *c.b, [&](Component& r) { r.onCollisionStay(col); });
    });
}

void PhysicsWorld::contactReaderEnabled(Component& reader) {
    // The pairs of the colliders it hears (on its object and below) are asked for again.
    Impl& m = *impl_;
    std::vector<btCollisionObject*> objects; // in hierarchy order, so the step stays the same run to run
    for (Collider* c : reader.gameObject().getComponentsInChildren<Collider>(true)) {
        Impl::ColliderEntry* e = m.find(*c);
        if (!e) continue;
        btCollisionObject* o = e->object.get();
        if (e->object) Impl::profile(*e);
        if (Impl::BodyEntry* be = e->body ? m.find(e->body) : nullptr; be && be->rb) {
            o = be->rb.get();
            Impl::profile(*be);
        }
        if (o && std::find(objects.begin(), objects.end(), o) == objects.end()) objects.push_back(o);
    }
    for (btCollisionObject* o : objects)
        if (o->getBroadphaseHandle()) m.world.refreshBroadphaseProxy(o);
}

// ---- queries ----------------------------------------------------------------------------------------------

namespace {

struct FilteredRay : btCollisionWorld::RayResultCallback {
    FilteredRay(const PhysicsWorld::Impl& m, btVector3 from, btVector3 to, LayerMask mask, bool all)
        : impl(m), from(from), to(to), mask(mask), all(all) {}
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        if (r.m_collisionObject->getCollisionShape()->isCompound() == false) child = -1;
        Collider* c = impl.colliderOf(r.m_collisionObject, child);
        if (!PhysicsWorld::Impl::passes(c, mask)) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        Hit h{r.m_hitFraction, c, from.lerp(to, r.m_hitFraction), n.normalized()};
        if (all) {
            hits.push_back(h);
            return m_closestHitFraction;
        }
        if (hits.empty() || h.fraction < hits[0].fraction) hits.assign(1, h);
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        return r.m_hitFraction;
    }
    struct Hit {
        btScalar fraction;
        Collider* collider;
        btVector3 point, normal;
    };
    const PhysicsWorld::Impl& impl;
    btVector3 from, to;
    LayerMask mask;
    bool all;
    std::vector<Hit> hits;
};

// Exact ray tests for boxes and spheres (the bulk of a level); other shapes go through Bullet's own.
// Returns the hit fraction along from→to and the world normal.
bool rayShape(const btCollisionShape* shape, const btTransform& frame, const btVector3& from, const btVector3& to,
              btScalar& fraction, btVector3& normal) {
    btTransform inv = frame.inverse();
    btVector3 a = inv * from, b = inv * to, d = b - a;
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
        btScalar tmin = 0, tmax = 1;
        int axis = -1;
        btScalar sign = 0;
        for (int i = 0; i < 3; ++i) {
            if (std::fabs(d[i]) < 1e-12f) {
                if (a[i] < -h[i] || a[i] > h[i]) return false;
                continue;
            }
            btScalar t1 = (-h[i] - a[i]) / d[i], t2 = (h[i] - a[i]) / d[i];
            btScalar s = -1;
            if (t1 > t2) std::swap(t1, t2), s = 1;
            if (t1 > tmin) tmin = t1, axis = i, sign = s;
            tmax = std::min(tmax, t2);
            if (tmin > tmax) return false;
        }
        if (axis < 0) return false; // starts inside: rays pass out of a shape they begin in
        btVector3 n(0, 0, 0);
        n[axis] = sign;
        fraction = tmin;
        normal = frame.getBasis() * n;
        return true;
    }
    if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        btScalar r = static_cast<const btSphereShape*>(shape)->getRadius();
        btScalar qa = d.dot(d), qb = 2 * a.dot(d), qc = a.dot(a) - r * r;
        if (qc <= 0) return false; // starts inside
        btScalar disc = qb * qb - 4 * qa * qc;
        if (disc < 0 || qa <= 0) return false;
        btScalar t = (-qb - std::sqrt(disc)) / (2 * qa);
        if (t < 0 || t > 1) return false;
        fraction = t;
        normal = frame.getBasis() * (a + d * t).normalized();
        return true;
    }
    return false;
}

// The radius of a sphere round an analytic shape's centre that holds all of it.
btScalar analyticRadius(const btCollisionShape* shape) {
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE)
        return static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin().length();
    return static_cast<const btSphereShape*>(shape)->getRadius();
}

bool analytic(const btCollisionShape* shape) {
    return shape->getShapeType() == BOX_SHAPE_PROXYTYPE || shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
}

bool allAnalytic(const btCompoundShape* c) {
    for (int i = 0; i < c->getNumChildShapes(); ++i)
        if (!analytic(c->getChildShape(i))) return false;
    return true;
}

// Tests one object against the ray from→to and offers what it hits to `result`.
void rayObject(const PhysicsWorld::Impl& impl, const btCollisionObject* object, const btVector3& from,
               const btVector3& to, FilteredRay& result) {
    const btCollisionShape* shape = object->getCollisionShape();
    const btTransform& frame = object->getWorldTransform();
    auto offer = [&](btScalar fraction, const btVector3& normal, int child) {
        btCollisionWorld::LocalShapeInfo info{-1, child};
        btCollisionWorld::LocalRayResult r(object, child >= 0 ? &info : nullptr, normal, fraction);
        result.addSingleResult(r, true);
    };
    // Skip what the mask or the trigger rule leaves out before any geometry.
    if (!shape->isCompound() && !PhysicsWorld::Impl::passes(impl.colliderOf(object, -1), result.mask)) return;
    btScalar fraction;
    btVector3 normal;
    if (analytic(shape)) {
        if (rayShape(shape, frame, from, to, fraction, normal)) offer(fraction, normal, -1);
    } else if (shape->isCompound() && allAnalytic(static_cast<const btCompoundShape*>(shape))) {
        auto* compound = static_cast<const btCompoundShape*>(shape);
        // The ray in the compound's own frame, so that children it passes far from cost a distance check.
        const btTransform inverse = frame.inverse();
        const btVector3 a = inverse * from, d = inverse * to - a;
        const btScalar length2 = d.length2();
        for (int i = 0; i < compound->getNumChildShapes(); ++i) {
            const btCollisionShape* child = compound->getChildShape(i);
            const btTransform& place = compound->getChildTransform(i);
            const btVector3 toCentre = place.getOrigin() - a;
            const btScalar t =
                length2 > 0 ? btClamped(toCentre.dot(d) / length2, btScalar(0), btScalar(1)) : btScalar(0);
            const btScalar reach = analyticRadius(child);
            if ((toCentre - d * t).length2() > reach * reach) continue;
            if (rayShape(child, frame * place, from, to, fraction, normal)) offer(fraction, normal, i);
        }
    } else {
        btTransform a(btQuaternion::getIdentity(), from), b(btQuaternion::getIdentity(), to);
        btCollisionWorld::rayTestSingle(a, b, const_cast<btCollisionObject*>(object), shape, frame, result);
    }
}

// Runs the ray through the world's tree of objects; `result` holds what it hit.
void castRay(PhysicsWorld::Impl& impl, Vec3 origin, Vec3 dir, float length, FilteredRay& result) {
    impl.refreshTree();
    btVector3 from = bt(origin), to = bt(origin + dir * length);
    impl.tree.ray(origin, dir, length, [&](std::int32_t item, float, float tMax) {
        rayObject(impl, impl.treeObjects[static_cast<std::size_t>(item)], from, to, result);
        return result.all ? tMax : std::min(tMax, result.m_closestHitFraction * length);
    });
}

struct SphereOverlap : btCollisionWorld::ContactResultCallback {
    SphereOverlap(const PhysicsWorld::Impl& m, LayerMask mask) : impl(m), mask(mask) {}
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() > 0) return 0; // near but not touching
        // The query sphere is one side; the other side is the collider found.
        bool firstIsQuery = w0->getCollisionObject() == query;
        const btCollisionObjectWrapper* other = firstIsQuery ? w1 : w0;
        int child = firstIsQuery ? index1 : index0;
        if (!other->getCollisionObject()->getCollisionShape()->isCompound()) child = -1;
        else if (child < 0) child = other->m_index;
        Collider* c = impl.colliderOf(other->getCollisionObject(), child);
        if (PhysicsWorld::Impl::passes(c, mask)) found.insert(c);
        return 0;
    }
    const PhysicsWorld::Impl& impl;
    LayerMask mask;
    const btCollisionObject* query = nullptr;
    std::set<Collider*> found;
};

} // namespace

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask) const {
    impl_->flush();
    Vec3 d = direction.normalized();
    if (d.lengthSquared() == 0 || !(maxDistance > 0)) return std::nullopt;
    maxDistance = std::min(maxDistance, 1.0e6f);
    FilteredRay ray(*impl_, bt(origin), bt(origin + d * maxDistance), mask, false);
    castRay(*impl_, origin, d, maxDistance, ray);
    if (ray.hits.empty()) return std::nullopt;
    const auto& h = ray.hits.front();
    return RaycastHit{ours(h.point), ours(h.normal), h.fraction * maxDistance, h.collider, h.collider->attachedRigidbody()};
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask) const {
    impl_->flush();
    Vec3 d = direction.normalized();
    if (d.lengthSquared() == 0 || !(maxDistance > 0)) return {};
    maxDistance = std::min(maxDistance, 1.0e6f);
    FilteredRay ray(*impl_, bt(origin), bt(origin + d * maxDistance), mask, true);
    castRay(*impl_, origin, d, maxDistance, ray);
    std::sort(ray.hits.begin(), ray.hits.end(), [](const auto& a, const auto& b) {
        return a.fraction != b.fraction ? a.fraction < b.fraction : a.collider->sequence() < b.collider->sequence();
    });
    std::vector<RaycastHit> out;
    for (const auto& h : ray.hits) {
        if (!out.empty() && out.back().collider == h.collider) continue; // a mesh can report several triangles
        out.push_back({ours(h.point), ours(h.normal), h.fraction * maxDistance, h.collider, h.collider->attachedRigidbody()});
    }
    return out;
}

namespace {

// How far `p` lies outside a sphere, box or capsule placed at `t` (0 inside it); nothing for other shapes.
// Blasts and flares ask for every collider of a horde's ragdolls in reach each frame: measured this way
// instead of by the general convex contact test, the query costs a fraction of what it did.
std::optional<btScalar> distanceOutside(const btCollisionShape& shape, const btTransform& t, const btVector3& p) {
    const btVector3 local = t.invXform(p);
    switch (shape.getShapeType()) {
    case SPHERE_SHAPE_PROXYTYPE:
        return std::max<btScalar>(0, local.length() - static_cast<const btSphereShape&>(shape).getRadius());
    case BOX_SHAPE_PROXYTYPE: {
        const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
        const btVector3 nearest(std::clamp(local.x(), -h.x(), h.x()), std::clamp(local.y(), -h.y(), h.y()),
                                std::clamp(local.z(), -h.z(), h.z()));
        return (local - nearest).length();
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        btVector3 axisPoint(0, 0, 0);
        const int up = capsule.getUpAxis();
        axisPoint[up] = std::clamp(local[up], -capsule.getHalfHeight(), capsule.getHalfHeight());
        return std::max<btScalar>(0, (local - axisPoint).length() - capsule.getRadius());
    }
    default:
        return std::nullopt;
    }
}

struct BroadphaseCandidates : btBroadphaseAabbCallback {
    std::vector<btCollisionObject*> objects;
    bool process(const btBroadphaseProxy* proxy) override {
        objects.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

} // namespace

std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 center, float radius, LayerMask mask) const {
    impl_->flush();
    if (!(radius > 0)) return {};
    const btVector3 c = bt(center);
    BroadphaseCandidates candidates;
    impl_->world.getBroadphase()->aabbTest(c - btVector3(radius, radius, radius), c + btVector3(radius, radius, radius),
                                           candidates);
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), c));
    SphereOverlap general(*impl_, mask); // shapes measured by the full contact test (meshes)
    general.query = &probe;
    std::set<Collider*> found;
    for (btCollisionObject* object : candidates.objects) {
        const btCollisionShape* shape = object->getCollisionShape();
        const btTransform& placed = object->getWorldTransform();
        bool measured = true;
        if (shape->isCompound()) {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            for (int i = 0; i < compound->getNumChildShapes() && measured; ++i) {
                Collider* collider = impl_->colliderOf(object, i);
                if (!Impl::passes(collider, mask)) continue;
                const auto d = distanceOutside(*compound->getChildShape(i), placed * compound->getChildTransform(i), c);
                if (!d) measured = false;
                else if (*d <= radius) found.insert(collider);
            }
        } else if (Collider* collider = impl_->colliderOf(object, -1); Impl::passes(collider, mask)) {
            const auto d = distanceOutside(*shape, placed, c);
            if (!d) measured = false;
            else if (*d <= radius) found.insert(collider);
        }
        if (!measured) impl_->world.contactPairTest(&probe, object, general);
    }
    found.insert(general.found.begin(), general.found.end());
    std::vector<Collider*> out(found.begin(), found.end());
    std::sort(out.begin(), out.end(), [](Collider* a, Collider* b) { return a->sequence() < b->sequence(); });
    return out;
}

std::vector<PhysicsDebugShape> PhysicsWorld::debugShapes() const {
    std::vector<PhysicsDebugShape> out;
    for (const auto& ce : impl_->colliders) {
        PhysicsDebugShape s;
        const Collider& c = *ce->collider;
        Rigidbody* rb = ce->body;
        s.kind = c.isTrigger ? PhysicsDebugShape::Kind::Trigger
                 : !rb       ? PhysicsDebugShape::Kind::Static
                 : rb->isKinematic() ? PhysicsDebugShape::Kind::Kinematic
                                     : PhysicsDebugShape::Kind::Dynamic;
        c.appendWorldTriangles(s.vertices, s.indices);
        out.push_back(std::move(s));
    }
    return out;
}

} // namespace grim
