#include "app/bot/BotGoals.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "app/bot/BotRoute.h"
#include "items/Item.h"
#include "items/PatronItem.h"
#include "items/UsableItem.h"
#include "platform/DataAssetLibrary.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/physics/Collider.h"
#include "world/CoinRules.h"
#include "world/DoorController.h"
#include "world/ItemChest.h"
#include "world/Note.h"
#include "world/Pickup.h"
#include "world/Terminal.h"
#include "world/door.h"
#include "world/key.h"

namespace grim {

namespace {

constexpr const char* kAmmunitionTag = "Ammo";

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

bool opensFor(const door& d, const DoorController& hands) { return !d.isOpen && (!d.isLocked || hands.holdsKey(d.id)); }

// A terminal whose code ends the level (it opens the end panel), rather than opening the way on.
bool endsTheLevel(const Terminal& t) { return static_cast<bool>(t.FinishPanel); }

bool wantsAmmunition(const Pickup& p) {
    return !p.taken() && p.pickupType == PickupType::Magazines && p.gameObject().compareTag(kAmmunitionTag);
}

// Whether the player needs what a chest hands out: something healing, or rounds, as the needs say.
bool needed(const ItemChest& chest, const BotGoals::Needs& needs) {
    DataAssetLibrary* assets = chest.services().assets;
    if (!assets || chest.item.empty()) return false;
    const auto item = assets->get<Item>(chest.item.id, chest.scene().log());
    if (const auto* usable = dynamic_cast<const UsableItem*>(item.get()); usable && usable->heals()) return needs.healing;
    return needs.ammunition && dynamic_cast<const PatronItem*>(item.get()) != nullptr;
}

float across(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The nearest goal by its route, or nothing when none has a way there. A route is never shorter than the
// straight line, so the goals are weighed nearest in a straight line first and the search stops once the
// next is farther off in a straight line than the best route found: few routes are searched.
std::optional<BotGoals::Goal> nearestOf(std::vector<BotGoals::Goal> goals, Vec3 feet, BotRoute& route,
                                        const Navigation& navigation) {
    std::stable_sort(goals.begin(), goals.end(), [&](const BotGoals::Goal& a, const BotGoals::Goal& b) {
        return across(feet, a.standAt) < across(feet, b.standAt);
    });
    std::optional<BotGoals::Goal> best;
    float bestLength = std::numeric_limits<float>::infinity();
    for (const BotGoals::Goal& g : goals) {
        if (across(feet, g.standAt) >= bestLength) break;
        if (const auto length = route.wayLength(navigation, feet, g.standAt); length && *length < bestLength) {
            bestLength = *length;
            best = g;
        }
    }
    return best;
}

} // namespace

const char* BotGoals::nameOf(Kind kind) {
    static constexpr const char* kNames[kKinds] = {"coins", "keys", "notes", "chests", "ammunition", "doors", "terminals", "finish"};
    return kNames[static_cast<std::size_t>(kind)];
}

void BotGoals::clear() {
    current_.reset();
    framesSinceChoice_ = 0;
    uses_.clear();
    skippedUntil_.clear();
}

bool BotGoals::skipped(const GameObject& object, long long frame) const {
    const auto it = skippedUntil_.find(object.id());
    return it != skippedUntil_.end() && frame < it->second;
}

void BotGoals::used(long long frame) {
    GameObject* o = current_ ? current_->object.get() : nullptr;
    if (!o) return;
    if (++uses_[o->id()] >= kUsesBeforeGivingUp && current_->kind != Kind::note && current_->kind != Kind::chest)
        giveUp(frame);
}

void BotGoals::giveUp(long long frame) {
    if (GameObject* o = current_ ? current_->object.get() : nullptr) {
        skippedUntil_[o->id()] = frame + kSkipFrames;
        uses_.erase(o->id());
    }
    current_.reset();
    framesSinceChoice_ = 0;
}

bool BotGoals::stillWanted(const Goal& goal, const DoorController& hands, const Needs& needs, long long frame) const {
    GameObject* o = goal.object.get();
    if (!o || !o->activeInHierarchy() || skipped(*o, frame)) return false;
    const auto usedIt = uses_.find(o->id());
    const int uses = usedIt == uses_.end() ? 0 : usedIt->second;
    switch (goal.kind) {
    case Kind::door: {
        const door* d = o->getComponent<door>();
        return d && opensFor(*d, hands);
    }
    case Kind::note: return uses == 0; // read once: the panel opened
    case Kind::chest: {
        // Emptied chests go; one that hands out without end is used once; a full inventory keeps the copy.
        // Only what the player needs is taken.
        const ItemChest* chest = o->getComponent<ItemChest>();
        return chest && uses < kUsesBeforeGivingUp && (chest->amount > 0 || uses == 0) && needed(*chest, needs);
    }
    case Kind::terminal:
    case Kind::finish:
        if (const Terminal* t = o->getComponent<Terminal>()) return !t->activate;
        return true;
    case Kind::ammunition: {
        const Pickup* p = o->getComponent<Pickup>();
        return needs.ammunition && p && wantsAmmunition(*p);
    }
    case Kind::coin:
    case Kind::key: return true;
    }
    return true;
}

std::optional<BotGoals::Goal> BotGoals::next(const Scene& scene, const DoorController& hands, Vec3 feet,
                                             BotRoute& route, const Navigation& navigation, const Needs& needs,
                                             long long frame) {
    if (hands.FinishPanel && hands.FinishPanel->activeInHierarchy()) return std::nullopt; // the level is over
    if (current_ && stillWanted(*current_, hands, needs, frame) && ++framesSinceChoice_ < kRethinkFrames) {
        // Loose things (a zombie's drop) roll when walked into: the goal follows where it lies now.
        if (current_->kind != Kind::door) *current_ = reachFor(current_->kind, *current_->object, feet);
        return current_;
    }
    framesSinceChoice_ = 0;
    current_.reset();

    std::vector<Goal> takes, opens, ends;
    const auto add = [&](std::vector<Goal>& to, Kind kind, GameObject& object) {
        Goal g = kind == Kind::door ? reachForDoor(object, feet) : reachFor(kind, object, feet);
        if (stillWanted(g, hands, needs, frame)) to.push_back(std::move(g));
    };
    for (GameObject* coin : scene.findAllWithTag(coins::kCoinTag)) add(takes, Kind::coin, *coin);
    for (key* k : scene.findComponents<key>()) add(takes, Kind::key, k->gameObject());
    for (Note* n : scene.findComponents<Note>()) add(takes, Kind::note, n->gameObject());

    if (needs.ammunition)
        for (Pickup* p : scene.findComponents<Pickup>())
            if (wantsAmmunition(*p)) add(takes, Kind::ammunition, p->gameObject());
    for (door* d : scene.findComponents<door>()) add(opens, Kind::door, d->gameObject());
    for (ItemChest* c : scene.findComponents<ItemChest>()) add(opens, Kind::chest, c->gameObject());
    for (Terminal* t : scene.findComponents<Terminal>())
        if (!endsTheLevel(*t)) add(opens, Kind::terminal, t->gameObject());
    for (const std::vector<Goal>* kind : {&takes, &opens})
        if ((current_ = nearestOf(*kind, feet, route, navigation))) return current_;

    // The level's end: with a coin, the finish; the terminals that end it take no coin but rate by them.
    if (hands.coinsInt >= coins::kToFinish)
        if (GameObject* finish = scene.findWithTag(coins::kFinishTag)) add(ends, Kind::finish, *finish);
    for (Terminal* t : scene.findComponents<Terminal>())
        if (endsTheLevel(*t) && hands.coinsInt >= coins::kToFinish) add(ends, Kind::finish, t->gameObject());
    current_ = nearestOf(ends, feet, route, navigation);
    return current_;
}

} // namespace grim
