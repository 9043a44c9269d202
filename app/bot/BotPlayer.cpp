#include "app/bot/BotPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/bot/BotFoes.h"
#include "items/Inventory.h"
#include "items/ItemSlot.h"
#include "items/UsableItem.h"
#include "player/Character.h"
#include "app/headless/PlayerReadout.h"
#include "core/PrefKeys.h"
#include "platform/GameObject.h"
#include "platform/Layers.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/input/VirtualInput.h"
#include "platform/navigation/Navigation.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "player/MouseLookScript.h"
#include "weapons/GunScript.h"
#include "world/DoorController.h"

namespace grim {

namespace {

constexpr float kDegrees = 57.2957795f;
constexpr float kBodyHalfWidth = 0.3f; // how far off the middle of a zombie a shot still lands

float wrap180(float degrees) {
    degrees = std::fmod(degrees + 180.f, 360.f);
    if (degrees < 0) degrees += 360.f;
    return degrees - 180.f;
}

float across(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The solid collider of an object (not a trigger volume), switched on, or nullptr.
const Collider* solidColliderOf(const GameObject& object) {
    for (const Collider* c : object.getComponents<Collider>())
        if (c->enabled() && !c->isTrigger) return c;
    return nullptr;
}

// Whether the player's bag holds something the quick-heal key would use.
bool holdsHealing(const Character& character) {
    if (!character.Inventory) return false;
    for (const auto& ref : character.Inventory->ItemSlots) {
        const ItemSlot* slot = ref.get();
        const auto* usable = slot ? dynamic_cast<const UsableItem*>(slot->Item().get()) : nullptr;
        if (usable && usable->IsConsumable && usable->heals()) return true;
    }
    return false;
}

// The drawn firearm's reserve is down to two loads or fewer.
bool lowOnAmmunition(const GunScript& gun) {
    const int load = std::max({gun.amountOfBulletsPerLoad, gun.amountOfBulletsPerLoadDrop, 1});
    return gun.bulletsIHave <= 2 * load;
}

float mouseScaleOf(const VirtualInput& input, const char* axis) {
    const auto it = input.bindings().axes.find(axis);
    return it != input.bindings().axes.end() && it->second.mouseScale > 0 ? it->second.mouseScale : 0.1f;
}

} // namespace

// ---- reading the scene ----------------------------------------------------------------------------------

BotPlayer::View BotPlayer::viewOf(Vec3 forward) {
    const Vec3 f = forward.normalized();
    return {std::atan2(f.x, f.z) * kDegrees, std::asin(clamp(-f.y, -1.f, 1.f)) * kDegrees};
}

Vec3 BotPlayer::feetOf(const GameObject& player) {
    Vec3 p = player.transform().position();
    if (const Collider* body = solidColliderOf(player)) {
        Vec3 min, max;
        body->worldBounds(min, max);
        p.y = min.y;
    }
    return p;
}

Vec3 BotPlayer::aimPointOf(const Component& zombie) {
    // The middle of the zombie's body collider: the largest part to hit.
    if (const Collider* body = solidColliderOf(zombie.gameObject())) {
        Vec3 min, max;
        body->worldBounds(min, max);
        return (min + max) * 0.5f;
    }
    return zombie.transform().position();
}

Component* BotPlayer::zombieOnLine(const Physics& physics, Vec3 eye, Vec3 point, LayerMask mask) {
    // A little past the point, so the ray surely enters the body it aims at.
    const Vec3 along = (point - eye).normalized();
    const auto hit = physics.linecast(eye, point + along * 0.5f, mask);
    if (!hit || !hit->collider) return nullptr;
    return BotFoes::livingFoeAt(hit->collider->gameObject());
}

Component* BotPlayer::chooseTarget(const Scene& scene, Vec3 eye, const Physics& physics, LayerMask mask) {
    Component* best = nullptr;
    float bestScore = std::numeric_limits<float>::infinity();
    // The scene is walked for its zombies only every few frames (new ones spawn now and then); those
    // down since are passed over.
    if (frame_ - foesFoundAt_ >= kFoesLookFrames || foes_.empty()) {
        foes_.clear();
        for (Component* zombie : BotFoes::living(scene)) foes_.emplace_back(zombie);
        foesFoundAt_ = frame_;
    }
    for (const ComponentRef<Component>& ref : foes_) {
        Component* zombie = ref.get();
        if (!zombie || BotFoes::isDown(*zombie)) continue;
        const Vec3 aim = aimPointOf(*zombie);
        float score = distance(eye, aim);
        if (!zombieOnLine(physics, eye, aim, mask)) score += kHiddenPenalty;
        if (zombie == target_.get()) score -= kKeepTargetBonus;
        if (score < bestScore) bestScore = score, best = zombie;
    }
    target_ = best;
    return best;
}

bool BotPlayer::canComeClose(const Scene& scene, const Component& zombie, Vec3 feet, Vec3 aim) {
    // A search that finds no way (a zombie behind a wall) walks its whole box: asked only now and then.
    if (wayCheck_.zombie.get() == &zombie && frame_ - wayCheck_.frame < kWayCheckFrames) return wayCheck_.close;
    const bool close = route_.wayWithin(*scene.services().navigation, feet, aim, 2 * kThreatRange);
    wayCheck_ = {ComponentRef<Component>(const_cast<Component*>(&zombie)), frame_, close};
    return wayCheck_.close;
}

// ---- deciding -------------------------------------------------------------------------------------------

void BotPlayer::resetFor(const Scene& scene) {
    scene_ = &scene;
    route_.clear();
    goals_.clear();
    target_ = nullptr;
    lastView_.reset();
    sidestepLeft_ = 0;
    stuckCheck_.reset();
    stay_.clear();
    foes_.clear();
    panels_ = BotPanels();
}

void BotPlayer::lookAt(Vec3 eye, Vec3 point, const View& now, Controls& c) {
    const View wanted = viewOf(point - eye);
    // The view eases after the mouse: what it is still turning by itself is taken off, or it overshoots.
    const float yawRate = lastView_ ? wrap180(now.yaw - lastView_->yaw) : 0.f;
    const float pitchRate = lastView_ ? now.pitch - lastView_->pitch : 0.f;
    const float yawLeft = wrap180(wanted.yaw - now.yaw) - kTurnDamping * yawRate;
    const float pitchLeft = (wanted.pitch - now.pitch) - kTurnDamping * pitchRate;
    c.look = {clamp(kTurnGain * yawLeft, -kMaxTurnPerFrame, kMaxTurnPerFrame),
              clamp(kTurnGain * pitchLeft, -kMaxTurnPerFrame, kMaxTurnPerFrame)};
}

Vec3 BotPlayer::walkTowards(const GameObject& player, Vec3 feet, Vec3 goal, const Scene& scene, Controls& c) {
    const Navigation& navigation = *scene.services().navigation;
    const Vec3 next = route_.nextPoint(navigation, feet, goal).value_or(goal);
    const Vec3 way{next.x - feet.x, 0, next.z - feet.z};
    if (way.length() < 0.05f) return next;
    // The keys of the nearest of the eight directions they walk, in the player's own axes.
    const Vec3 local = player.transform().inverseTransformDirection(way.normalized());
    constexpr float kSin22 = 0.3827f;
    c.forward = local.z > kSin22;
    c.back = local.z < -kSin22;
    c.right = local.x > kSin22;
    c.left = local.x < -kSin22;
    return next;
}

void BotPlayer::sidestepWhenStuck(Vec3 feet, Controls& c) {
    if (sidestepLeft_ > 0) {
        --sidestepLeft_;
        c.right = sidestepRight_;
        c.left = !sidestepRight_;
        return;
    }
    const bool walking = c.forward || c.back || c.left || c.right;
    if (!walking || !stuckCheck_) {
        stuckCheck_ = StuckCheck{frame_, feet};
        return;
    }
    if (frame_ - stuckCheck_->since < kStuckCheckFrames) return;
    if (across(feet, stuckCheck_->from) < kStuckDistance) {
        sidestepLeft_ = kSidestepFrames;
        sidestepRight_ = !sidestepRight_; // the other side each time
    }
    stuckCheck_ = StuckCheck{frame_, feet};
}

void BotPlayer::fight(Component& target, const GameObject& player, Vec3 eye, const Transform& eyes, const View& now,
                      Vec3 feet, const Scene& scene, const Physics& physics, LayerMask mask, Controls& c) {
    const Vec3 aim = aimPointOf(target);
    const float range = distance(eye, aim);
    const bool inView = zombieOnLine(physics, eye, aim, mask) != nullptr;
    if (!inView || range > kStandOff) {
        const Vec3 next = walkTowards(player, feet, aim, scene, c);
        // Out of view: look level along the walk, so the view is about right when the zombie comes round.
        if (!inView && across(feet, next) > 0.5f) lookAt(eye, {next.x, eye.y, next.z}, now, c);
    }
    if (inView) {
        lookAt(eye, aim, now, c);
        const float off = angleBetween(eyes.forward(), aim - eye);
        const float tolerance = clamp(std::atan(kBodyHalfWidth / range) * kDegrees, kAimToleranceMin, kAimToleranceMax);
        c.fire = range <= kFireRange && off <= tolerance;
    }
}

bool BotPlayer::goAbout(Scene& scene, const GameObject& player, const Transform& eyes, const View& now, Vec3 feet,
                        const BotGoals::Needs& needs, Controls& c) {
    const auto* hands = player.getComponent<DoorController>();
    if (!hands) return false;
    const Navigation& navigation = *scene.services().navigation;
    const auto goal = goals_.next(scene, *hands, feet, route_, navigation, needs, frame_);
    if (!goal) return false;
    // What the interaction ray sees now: the goal itself (or a piece of it), from the centre of the view.
    const Vec3 eye = eyes.position();
    const auto hit = scene.services().physics->raycast(eye, eyes.forward(), hands->distance);
    const GameObject* seen = hit && hit->collider ? &hit->collider->gameObject() : nullptr;
    const GameObject* wanted = goal->object.get();
    const bool onGoal = seen && wanted && (seen == wanted || seen->isDescendantOf(*wanted));
    const float left = across(feet, goal->standAt);
    if (!onGoal && left > 0.3f) {
        const Vec3 next = walkTowards(player, feet, goal->standAt, scene, c);
        if (left > kLookWhileWalking) lookAt(eye, {next.x, eye.y, next.z}, now, c);
    }
    if (left <= kLookWhileWalking || onGoal) lookAt(eye, goal->lookAt, now, c);
    if (onGoal && frame_ - lastUseTap_ >= kUseRetryFrames) {
        c.use = true;
        lastUseTap_ = frame_;
        ++uses_;
        ++usesByKind_[static_cast<std::size_t>(goal->kind)];
        goals_.used(frame_);
    }
    return true;
}

void BotPlayer::drive(Scene& scene, VirtualInput& input) {
    if (&scene != scene_) resetFor(scene);
    ++frame_;
    Controls c;
    const PlayerReadout me = PlayerReadout::of(scene);
    if (!me.player || me.died() || !me.player->activeInHierarchy()) {
        report(c, input, 0);
        return;
    }
    const auto* look = me.player->getComponent<MouseLookScript>();
    const GameObject* camera = look && look->myCamera ? look->myCamera.get() : scene.findWithTag("MainCamera");
    const Transform& eyes = camera ? camera->transform() : me.player->transform();
    const Vec3 eye = eyes.position();
    const View now = viewOf(eyes.forward());
    const Vec3 feet = feetOf(*me.player);
    const Physics& physics = *scene.services().physics;
    // What the drawn firearm's rays pass through, so "in view" means "a shot gets there".
    const LayerMask mask = me.firearm ? ~me.firearm->ignoreLayer : (kDefaultQueryMask & ~layerBit(me.player->layer));
    const auto* hands = me.player->getComponent<DoorController>();
    const bool playing = hands && !(hands->FinishPanel && hands->FinishPanel->activeInHierarchy());
    stay_.watch(feet, scene.time().time, playing);

    Component* target = chooseTarget(scene, eye, physics, mask);
    // A zombie in view is fought; one close by but out of view only when it can get here (not behind a
    // closed door, which the bot may then open on its way). One close by and coming closes a panel.
    bool threat = false, close = false;
    if (target) {
        const Vec3 aim = aimPointOf(*target);
        const bool inView = zombieOnLine(physics, eye, aim, mask) != nullptr;
        if (across(feet, aim) < kThreatRange) close = inView || canComeClose(scene, *target, feet, aim);
        threat = inView || close;
    }

    // Too long in one spot with the level still to play: that goal is left for another. Counted before the
    // panels too: a goal whose use opens a panel again and again (a note lying beside it) is also left.
    if (stay_.patienceUsed() > kPatienceSeconds) {
        goals_.giveUp(frame_);
        stay_.restartPatience();
    }
    // A panel open (a note read, a keypad, a stash): worked first, standing still.
    switch (panels_.work(scene, hands, input, frame_, close)) {
    case BotPanels::Outcome::working:
        lastView_ = now;
        report(c, input, 0);
        return;
    case BotPanels::Outcome::gaveUp: goals_.giveUp(frame_); break;
    case BotPanels::Outcome::none: break;
    }
    if (me.character && me.character->HP < kHealBelow && frame_ - lastHealTap_ >= kHealRetryFrames &&
        holdsHealing(*me.character)) {
        c.heal = true;
        lastHealTap_ = frame_;
    }
    BotGoals::Needs needs;
    needs.ammunition = me.firearm && lowOnAmmunition(*me.firearm);
    needs.healing = me.character && !holdsHealing(*me.character);

    if (threat || !goAbout(scene, *me.player, eyes, now, feet, needs, c))
        if (target) fight(*target, *me.player, eye, eyes, now, feet, scene, physics, mask, c);
    if (const GunScript* gun = me.firearm) {
        const bool empty = gun->bulletsInTheGun <= 0;
        if (empty && gun->bulletsIHave > 0 && !gun->reloading && frame_ - lastReloadTap_ >= kReloadRetryFrames) {
            c.reload = true;
            lastReloadTap_ = frame_;
        }
        if (empty || gun->reloading) c.fire = false;
    }
    sidestepWhenStuck(feet, c);
    lastView_ = now;

    float sensitivity = scene.services().prefs->GetFloat(prefkeys::kMouseSmoothing);
    if (look && look->Aim) sensitivity = look->mouseSensitvity_aiming;
    report(c, input, sensitivity);
}

// ---- reporting input ------------------------------------------------------------------------------------

void BotPlayer::report(const Controls& c, VirtualInput& input, float sensitivity) {
    input.setKey(Key::W, c.forward);
    input.setKey(Key::S, c.back);
    input.setKey(Key::A, c.left);
    input.setKey(Key::D, c.right);
    input.setMouseButton(MouseButton::Left, c.fire);
    // A tap between two frames: the next frame sees it pressed, the one after that released.
    const auto tap = [&](Key key) {
        input.setKey(key, true);
        input.setKey(key, false);
    };
    if (c.reload) tap(Key::R);
    if (c.use) tap(Key::E);
    if (c.heal) tap(Key::H);
    if (c.fire) ++framesFiring_;
    // The look controller turns the view by axis × sensitivity degrees; the mouse axis is pixels × scale,
    // y up (looking up), while the bot's pitch counts downwards.
    if (sensitivity > 0 && (c.look.x != 0 || c.look.y != 0))
        input.addMouseMotion({c.look.x / sensitivity / mouseScaleOf(input, "Mouse X"),
                              -c.look.y / sensitivity / mouseScaleOf(input, "Mouse Y")});
}

} // namespace grim
