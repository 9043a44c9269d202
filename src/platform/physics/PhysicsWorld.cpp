#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <map>
#include <set>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "platform/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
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

// Contact pairs are kept by collider; registration order makes the key stable.
using PairKey = std::pair<std::uint64_t, std::uint64_t>;

} // namespace

struct PhysicsWorld::Impl {
    struct ColliderEntry {
        Collider* collider;
        AnchorPtr anchor;
        std::unique_ptr<btTriangleMesh> mesh;
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btCollisionObject> object; // standalone: static geometry and trigger volumes
        Rigidbody* body = nullptr;                  // solid part of this body's compound shape
        Vec3 builtScale;
        btTransform placed = btTransform::getIdentity();
    };
    struct BodyEntry {
        Rigidbody* body;
        AnchorPtr anchor;
        std::unique_ptr<btCompoundShape> compound;
        std::unique_ptr<btRigidBody> rb;
        std::vector<ColliderEntry*> children;
        bool dirty = true;
        Vec3 writtenPosition;
        Quat writtenRotation;
    };
    struct Contact {
        Collider* a;
        Collider* b;
        AnchorPtr anchorA, anchorB;
        std::vector<ContactPoint> points; // normals towards a
        Vec3 relativeVelocity;           // a's velocity relative to b
    };

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    std::vector<std::unique_ptr<ColliderEntry>> colliders;
    std::vector<std::unique_ptr<BodyEntry>> bodies;
    bool bodiesDirty = false; // some body waits for a rebuild (spares queries a walk over every body)
    std::uint64_t nextSequence = 1;
    std::map<PairKey, Contact> triggerPairs;
    std::map<PairKey, Contact> touchPairs;

    ColliderEntry* find(const Collider& c) {
        for (auto& e : colliders)
            if (e->collider == &c) return e.get();
        return nullptr;
    }
    BodyEntry* find(const Rigidbody& b) {
        for (auto& e : bodies)
            if (e->body == &b) return e.get();
        return nullptr;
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

    btTransform childFrame(const BodyEntry& be, const ColliderEntry& ce) const {
        return bodyFrame(*be.body).inverse() * worldFrame(*ce.collider);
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
        if (BodyEntry* be = find(*e.body)) {
            std::erase(be->children, &e);
            be->dirty = true;
            bodiesDirty = true;
        }
        e.body = nullptr;
    }

    void removeRigidBody(BodyEntry& be) {
        if (be.rb) {
            world.removeRigidBody(be.rb.get());
            be.rb.reset();
            treeDirty = true;
        }
        be.compound.reset();
    }

    // (Re)creates the Bullet body from the current children, mass and flags, keeping its motion.
    void rebuild(BodyEntry& be) {
        btVector3 linear(0, 0, 0), angular(0, 0, 0);
        if (be.rb) {
            linear = be.rb->getLinearVelocity();
            angular = be.rb->getAngularVelocity();
        } else {
            linear = bt(be.body->velocity_);
            angular = bt(be.body->angularVelocity_);
        }
        removeRigidBody(be);
        be.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(be.children.size()));
        for (ColliderEntry* ce : be.children) be.compound->addChildShape(childFrame(be, *ce), ce->shape.get());
        Rigidbody& b = *be.body;
        bool kinematic = b.isKinematic_;
        btScalar mass = kinematic ? 0.f : std::max(1e-4f, b.mass);
        btVector3 inertia(0, 0, 0);
        if (!kinematic && be.compound->getNumChildShapes() > 0) be.compound->calculateLocalInertia(mass, inertia);
        if (!kinematic && be.compound->getNumChildShapes() == 0) inertia = btVector3(1, 1, 1) * mass * 0.1f;
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, be.compound.get(), inertia);
        info.m_startWorldTransform = bodyFrame(b);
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

    void syncBodyBeforeStep(BodyEntry& be) {
        Rigidbody& b = *be.body;
        // Scaled children rebuild their shapes, so the compound is rebuilt too.
        for (ColliderEntry* ce : be.children)
            if (!(ce->collider->gameObject().transform().lossyScale() == ce->builtScale)) {
                buildShape(*ce, true);
                be.dirty = true;
            }
        if (be.dirty || !be.rb) rebuild(be);
        btRigidBody& rb = *be.rb;
        applySettings(be);
        if (b.isKinematic_) {
            // Follows its object, children included (animated hit zones).
            rb.setWorldTransform(bodyFrame(b));
            rb.setInterpolationWorldTransform(rb.getWorldTransform());
            bool moved = false;
            for (int i = 0; i < static_cast<int>(be.children.size()); ++i) {
                btTransform local = childFrame(be, *be.children[i]);
                if (!(local == be.compound->getChildTransform(i))) {
                    be.compound->updateChildTransform(i, local, false);
                    moved = true;
                }
            }
            if (moved) be.compound->recalculateLocalAabb();
            world.updateSingleAabb(&rb);
        } else {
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
        b.velocityDirty_ = false;
        b.pendingForce_ = b.pendingTorque_ = b.pendingImpulse_ = b.pendingTorqueImpulse_ = Vec3{};
        b.pendingVelocityChange_ = b.pendingAngularVelocityChange_ = Vec3{};
    }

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

    // Everything asked since the last step (new colliders and bodies, flags) is in Bullet now.
    void flush() {
        if (!bodiesDirty) return;
        bodiesDirty = false;
        for (auto& be : bodies)
            if (be->dirty || !be->rb) rebuild(*be);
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
            if (auto* rb = btRigidBody::upcast(object); rb && rb->getCollisionShape()->isCompound()) {
                auto* be = static_cast<BodyEntry*>(object->getUserPointer());
                if (childIndex >= 0 && childIndex < static_cast<int>(be->children.size())) return be->children[childIndex]->collider;
                return be->children.size() == 1 ? be->children[0]->collider : nullptr;
            }
        }
        auto* e = static_cast<ColliderEntry*>(object->getUserPointer());
        return e ? e->collider : nullptr;
    }

    static bool passes(const Collider* c, LayerMask mask) {
        return c && !c->isTrigger && (mask & layerBit(c->gameObject().layer));
    }
};

// ---------------------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Scene& scene, Vec3 gravity) : impl_(std::make_unique<Impl>()), scene_(scene), gravity_(gravity) {
    impl_->world.setGravity(bt(gravity));
}

PhysicsWorld::~PhysicsWorld() {
    for (auto& be : impl_->bodies) impl_->removeRigidBody(*be);
    for (auto& ce : impl_->colliders) impl_->removeStandalone(*ce);
}

std::size_t PhysicsWorld::colliderCount() const { return impl_->colliders.size(); }

void PhysicsWorld::addCollider(Collider& collider) {
    if (impl_->find(collider)) return;
    auto entry = std::make_unique<Impl::ColliderEntry>();
    entry->collider = &collider;
    entry->anchor = collider.anchor();
    collider.sequence_ = impl_->nextSequence++;
    Impl::ColliderEntry& e = *entry;
    impl_->colliders.push_back(std::move(entry));
    Rigidbody* body = collider.isTrigger ? nullptr : collider.attachedRigidbody();
    Impl::BodyEntry* be = body ? impl_->find(*body) : nullptr;
    if (be) impl_->attach(e, *be);
    else impl_->addStandalone(e);
}

void PhysicsWorld::removeCollider(Collider& collider) {
    Impl::ColliderEntry* e = impl_->find(collider);
    if (!e) return;
    impl_->detach(*e);
    impl_->removeStandalone(*e);
    // Pairs with this collider end without an exit step: it is gone.
    std::erase_if(impl_->triggerPairs, [&](const auto& p) { return p.second.a == &collider || p.second.b == &collider; });
    std::erase_if(impl_->touchPairs, [&](const auto& p) { return p.second.a == &collider || p.second.b == &collider; });
    std::erase_if(impl_->colliders, [&](const auto& c) { return c.get() == e; });
}

void PhysicsWorld::addBody(Rigidbody& body) {
    if (impl_->find(body)) return;
    auto entry = std::make_unique<Impl::BodyEntry>();
    entry->body = &body;
    entry->anchor = body.anchor();
    Impl::BodyEntry& be = *entry;
    impl_->bodies.push_back(std::move(entry));
    // Solid colliders that were static level geometry until now become this body's shape.
    for (auto& ce : impl_->colliders)
        if (!ce->body && !ce->collider->isTrigger && ce->collider->attachedRigidbody() == &body) impl_->attach(*ce, be);
    impl_->rebuild(be);
}

void PhysicsWorld::removeBody(Rigidbody& body) {
    Impl::BodyEntry* be = impl_->find(body);
    if (!be) return;
    std::vector<Impl::ColliderEntry*> orphans = be->children;
    impl_->removeRigidBody(*be);
    std::erase_if(impl_->bodies, [&](const auto& b) { return b.get() == be; });
    for (Impl::ColliderEntry* ce : orphans) {
        ce->body = nullptr;
        Rigidbody* other = ce->collider->attachedRigidbody();
        Impl::BodyEntry* next = other && other != &body ? impl_->find(*other) : nullptr;
        if (next) impl_->attach(*ce, *next);
        else impl_->addStandalone(*ce);
    }
}

void PhysicsWorld::bodyChanged(Rigidbody& body) {
    if (Impl::BodyEntry* be = impl_->find(body)) {
        be->dirty = true;
        impl_->bodiesDirty = true;
    }
}

void PhysicsWorld::fixedStep(float dt) {
    Impl& m = *impl_;
    for (auto& ce : m.colliders)
        if (ce->object) m.syncStandalone(*ce);
    for (auto& be : m.bodies) m.syncBodyBeforeStep(*be);
    m.world.stepSimulation(dt, 0, dt);
    m.treeStale = true;
    for (auto& be : m.bodies) m.syncBodyAfterStep(*be);

    // Gather this step's trigger overlaps and solid contacts by collider pair.
    std::map<PairKey, Impl::Contact> triggers, touches;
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
            if (!a || !b || a == b) continue;
            bool trigger = a->isTrigger || b->isTrigger;
            if (a->sequence() > b->sequence()) std::swap(a, b), std::swap(o0, o1);
            PairKey key{a->sequence(), b->sequence()};
            auto& bucket = trigger ? triggers : touches;
            auto [it, added] = bucket.try_emplace(key, Impl::Contact{a, b, a->anchor(), b->anchor(), {}, {}});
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

    // Receivers: the collider's object, and its body's object when that is another one.
    auto deliver = [](Collider& self, const std::function<void(Component&)>& call) {
        std::vector<GameObject*> targets{&self.gameObject()};
        if (Rigidbody* rb = self.attachedRigidbody(); rb && &rb->gameObject() != &self.gameObject())
            targets.push_back(&rb->gameObject());
        for (GameObject* o : targets) {
            AnchorPtr alive = o->anchor();
            for (std::size_t i = 0; i < o->components().size() && alive->target; ++i) {
                Component& c = *o->components()[i];
                if (c.isActiveAndEnabled()) call(c);
            }
        }
    };
    auto collisionFor = [](const Impl::Contact& c, bool forA) {
        Collision col;
        Collider* other = forA ? c.b : c.a;
        col.collider = other;
        col.rigidbody = other->attachedRigidbody();
        col.gameObject = &other->gameObject();
        col.relativeVelocity = forA ? c.relativeVelocity : -c.relativeVelocity;
        for (const ContactPoint& p : c.points) col.contacts.push_back({p.point, forA ? p.normal : -p.normal, p.separation});
        return col;
    };

    auto alive = [](const Impl::Contact& c) { return c.anchorA->target && c.anchorB->target; };
    // Both sides of a pair hear the event; the second only if the first did not remove either collider.
    auto tellBoth = [&](const Impl::Contact& c, auto&& toA, auto&& toB) {
        deliver(*c.a, toA);
        if (alive(c)) deliver(*c.b, toB);
    };
    // Exits first (pairs that ended), then enters and stays; each checks its two colliders still exist.
    for (auto& entry : m.triggerPairs) {
        const Impl::Contact& c = entry.second;
        if (triggers.count(entry.first) || !alive(c)) continue;
        tellBoth(c, [&](Component& r) { r.onTriggerExit(*c.b); }, [&](Component& r) { r.onTriggerExit(*c.a); });
    }
    for (auto& entry : m.touchPairs) {
        const Impl::Contact& c = entry.second;
        if (touches.count(entry.first) || !alive(c)) continue;
        Collision forA = collisionFor(c, true), forB = collisionFor(c, false);
        forA.contacts.clear();
        forB.contacts.clear();
        tellBoth(c, [&](Component& r) { r.onCollisionExit(forA); }, [&](Component& r) { r.onCollisionExit(forB); });
    }
    for (auto& entry : triggers) {
        const Impl::Contact& c = entry.second;
        if (m.triggerPairs.count(entry.first) || !alive(c)) continue;
        tellBoth(c, [&](Component& r) { r.onTriggerEnter(*c.b); }, [&](Component& r) { r.onTriggerEnter(*c.a); });
    }
    for (auto& entry : touches) {
        const Impl::Contact& c = entry.second;
        if (!alive(c)) continue;
        Collision forA = collisionFor(c, true), forB = collisionFor(c, false);
        tellBoth(c, [&](Component& r) { r.onCollisionStay(forA); }, [&](Component& r) { r.onCollisionStay(forB); });
    }
    m.triggerPairs = std::move(triggers);
    m.touchPairs = std::move(touches);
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
        for (int i = 0; i < compound->getNumChildShapes(); ++i)
            if (rayShape(compound->getChildShape(i), frame * compound->getChildTransform(i), from, to, fraction, normal))
                offer(fraction, normal, i);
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

std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 center, float radius, LayerMask mask) const {
    impl_->flush();
    if (!(radius > 0)) return {};
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(center)));
    SphereOverlap result(*impl_, mask);
    result.query = &probe;
    impl_->world.contactTest(&probe, result);
    std::vector<Collider*> out(result.found.begin(), result.found.end());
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
