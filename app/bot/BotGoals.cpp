#include "app/bot/BotGoals.h"

#include <cmath>
#include <limits>
#include <vector>

#include "app/bot/BotRoute.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/physics/Collider.h"
#include "world/CoinRules.h"
#include "world/DoorController.h"
#include "world/door.h"
#include "world/key.h"

namespace grim {

namespace {

Vec3 middleOf(const GameObject& object) {
    if (const Collider* c = object.getComponent<Collider>()) {
        Vec3 min, max;
        c->worldBounds(min, max);
        return (min + max) * 0.5f;
    }
    return object.transform().position();
}

Vec3 onFloor(Vec3 p, float y) { return {p.x, y, p.z}; }

// A goal that stands in the open: walked up to from wherever the bot is, to within reach across the floor.
BotGoals::Goal reachFor(BotGoals::Kind kind, GameObject& object, Vec3 feet) {
    const Vec3 middle = middleOf(object);
    Vec3 away{feet.x - middle.x, 0, feet.z - middle.z};
    away = away.length() > 0.01f ? away.normalized() : Vec3{0, 0, -1};
    return {kind, ObjectRef(object), onFloor(middle + away * BotGoals::kReach * 0.7f, feet.y), middle};
}

// A door is used from its own side, in front of its leaf and out of its swing.
BotGoals::Goal reachForDoor(GameObject& hinge, Vec3 feet) {
    const Vec3 middle = middleOf(hinge);
    const Vec3 frame = hinge.parent() ? hinge.parent()->transform().position() : hinge.transform().position();
    Vec3 normal = hinge.parent() ? hinge.parent()->transform().forward() : hinge.transform().forward();
    normal.y = 0;
    if (dot(normal, feet - frame) < 0) normal = -normal;
    return {BotGoals::Kind::door, ObjectRef(hinge), onFloor(frame + normal.normalized() * BotGoals::kDoorStandOff, feet.y),
            onFloor(frame, middle.y)};
}

} // namespace

void BotGoals::clear() {
    current_.reset();
    framesSinceChoice_ = 0;
}

bool BotGoals::stillWanted(const Goal& goal, const DoorController& hands) const {
    GameObject* o = goal.object.get();
    if (!o || !o->activeInHierarchy()) return false;
    if (goal.kind == Kind::door) {
        const door* d = o->getComponent<door>();
        return d && !d->isOpen && (!d->isLocked || hands.holdsKey(d->id));
    }
    return true;
}

std::optional<BotGoals::Goal> BotGoals::next(const Scene& scene, const DoorController& hands, Vec3 feet,
                                             BotRoute& route, const Navigation& navigation) {
    if (hands.FinishPanel && hands.FinishPanel->activeInHierarchy()) return std::nullopt; // the level is over
    if (current_ && stillWanted(*current_, hands) && ++framesSinceChoice_ < kRethinkFrames) return current_;
    framesSinceChoice_ = 0;
    current_.reset();

    // Things to take, then doors to open: the nearest by its route, each kind in turn.
    std::vector<Goal> takes, doors;
    for (GameObject* coin : scene.findAllWithTag(coins::kCoinTag)) takes.push_back(reachFor(Kind::coin, *coin, feet));
    for (key* k : scene.findComponents<key>()) takes.push_back(reachFor(Kind::key, k->gameObject(), feet));
    for (door* d : scene.findComponents<door>())
        if (!d->isOpen && (!d->isLocked || hands.holdsKey(d->id))) doors.push_back(reachForDoor(d->gameObject(), feet));
    for (const std::vector<Goal>* kind : {&takes, &doors}) {
        float best = std::numeric_limits<float>::infinity();
        for (const Goal& g : *kind)
            if (const auto length = route.wayLength(navigation, feet, g.standAt); length && *length < best) {
                best = *length;
                current_ = g;
            }
        if (current_) return current_;
    }
    if (hands.coinsInt >= coins::kToFinish)
        if (GameObject* finish = scene.findWithTag(coins::kFinishTag)) {
            const Goal g = reachFor(Kind::finish, *finish, feet);
            if (route.wayLength(navigation, feet, g.standAt)) current_ = g;
        }
    return current_;
}

} // namespace grim
