#include "weapons/GunScript.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/PrefKeys.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/VirtualInput.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "player/MouseLookScript.h"
#include "player/PlayerMovementScript.h"
#include "ui/HitMarker.h"
#include "zombies/Enemy.h"
#include "zombies/InputDamage.h"

namespace grim {

GRIM_REGISTER(GunScript) {
    // Firing.
    t.field("currentStyle", &GunScript::currentStyle, "nonautomatic: one shot per press; automatic: while held");
    t.field("gunvid", &GunScript::gunvid, "shotung fires pellets and loads shell by shell; vintovka has the scope");
    t.field("id", &GunScript::id, "ammunition type 1 to 5 shares its stored reserve; 0 only restores it");
    t.field("idPatonInWeapon", &GunScript::idPatonInWeapon, "weapon slot; slots 0 to 12 store their magazine");
    t.field("bulletsIHave", &GunScript::bulletsIHave, "reserve; replaced from the store for a keyed type");
    t.field("bulletsInTheGun", &GunScript::bulletsInTheGun, "magazine; replaced from the store for a keyed slot");
    t.field("amountOfBulletsPerLoad", &GunScript::amountOfBulletsPerLoad, "magazine capacity");
    t.field("amountOfBulletsPerLoadDrop", &GunScript::amountOfBulletsPerLoadDrop, "shotgun: shells it holds");
    t.field("pelletCount", &GunScript::pelletCount, "shotgun: rays besides the main one");
    t.field("spreaAngle", &GunScript::spreaAngle, "shotgun: largest pellet deviation, degrees");
    t.field("minDamage", &GunScript::minDamage, "least damage of one hit");
    t.field("maxDamage", &GunScript::maxDamage, "most damage of one hit");
    t.field("roundsPerSecond", &GunScript::roundsPerSecond, "fire rate; 0 fires once in a level");
    t.field("maxDistance", &GunScript::maxDistance, "ray length");
    t.field("ignoreLayer", &GunScript::ignoreLayer, "mask of layers the rays pass through");
    t.field("impactForce", &GunScript::impactForce, "push on a hit physics body");
    t.field("floatInfrontOfWall", &GunScript::floatInfrontOfWall, "bullet hole offset from the surface");
    t.field("decalHitWall", &GunScript::decalHitWall, "template: bullet hole on level geometry");
    t.field("iskraEffect", &GunScript::iskraEffect, "template: sparks");
    t.field("bloodEffect", &GunScript::bloodEffect, "template: blood on a hit zone");
    t.field("muzzelFlash2", &GunScript::muzzelFlash2, "template: muzzle flash, copied onto the firearm");
    t.field("Fires", &GunScript::Fires, "shot sound; empty fires silently");
    t.field("Empty", &GunScript::Empty, "dry click");
    t.field("reloadSound_source", &GunScript::reloadSound_source, "reload sound");
    t.field("reloadChangeBulletsTime", &GunScript::reloadChangeBulletsTime,
            "magazine reload: seconds, less reloadsecond");
    t.field("reloadsecond", &GunScript::reloadsecond, "taken off reloadChangeBulletsTime");
    t.field("handsAnimator", &GunScript::handsAnimator, "animator of the hands and firearm");
    t.field("reloadAnimationName", &GunScript::reloadAnimationName, "the hands animator's reload state");
    t.field("reloading", &GunScript::reloading, "read-out: the hands animator is in the reload state");
    // Handling fields: GunHandling.
    t.field("Score", &GunScript::Score, "rifle: the scope overlay");
    t.field("close", &GunScript::close, "rifle: objects hidden while aiming");
}

namespace {

constexpr char kMagazineReload[] = "Reload_Animation";
constexpr char kShellReload[] = "Reload_AnimationDrop";
constexpr char kScope[] = "OnScoped";
constexpr float kShellLoadTime = 0.75f; // seconds per shell
constexpr float kScopeDelay = 0.15f;

void setActive(const ObjectRef& object, bool active) {
    if (object) object->setActive(active);
}

// Crates are the world's breakable boxes, told by their registered name: the firearm needs nothing of them
// but the "damage" message.
bool isCrate(const GameObject& object) {
    const TypeInfo* crate = TypeRegistry::instance().find("OpenBox");
    return crate && object.getComponent(*crate);
}

} // namespace

// ---- coming to life ---------------------------------------------------------------------------------------

void GunScript::awake() {
    auto missing = [&](const std::string& what) {
        scene().log().error("GunScript on " + gameObject().path() + ": " + what +
                            "; the steps that need it are skipped");
    };
    store_.emplace(*services().prefs);
    audioSource = getComponent<AudioSource>();
    if (GameObject* ammo = scene().findByName("Ammo")) txtBullets = ammo->getComponent<Text>();
    hitMarker_ = scene().findComponent<HitMarker>();
    if (!txtBullets) missing("no object named \"Ammo\" with a Text");
    pellets.assign(static_cast<std::size_t>(std::max(pelletCount, 0)), Quat{});

    resolveHandling(missing);
    if (!handsAnimator) missing("no hands animator");
}

void GunScript::onFirstEnable() {
    PatronGet();
    if (bulletsInTheGun == 0 && bulletsIHave > 0) startReload();
}

// ---- the frame --------------------------------------------------------------------------------------------

void GunScript::update() {
    const float dt = scene().time().deltaTime;
    PatronSet();
    showAmmo();
    animationStep();
    handSensitivity();
    PositionGun(dt);
    Shooting();
    // "Attack" is the melee strike; a firearm has none.
    setActive(prizel, false);
    CrossHairExpansionWhenWalking(dt);
    RotationGun(dt);
    mirrorAimState(handsAnimator.get());
    // A reload holds the hip without clearing the toggle: the firearm goes back to aim when it ends.
    aimingStep(dt, !Fire2 || reloading);
}

void GunScript::onDisable() {
    // Hiding the firearm ends its reload routines before they clear the hands' reload flag; left set, the
    // hands would stay in the reload state when the firearm is drawn again and it could neither fire nor
    // reload.
    setAnimatorBool("reloading", false);
}


// ---- ammunition -------------------------------------------------------------------------------------------

void GunScript::PatronGet() {
    // A key never written reads as 0: a fresh installation starts every keyed firearm empty.
    if (const char* key = prefkeys::ammoReserveKey(id)) bulletsIHave = store_->GetInt(key);
    if (const char* key = prefkeys::magazineKey(idPatonInWeapon)) bulletsInTheGun = store_->GetInt(key);
}

void GunScript::PatronSet() {
    // Type 0 restores from the magazine key of slot 0 but never stores there.
    if (id >= 1 && id <= 5) store_->SetInt(prefkeys::ammoReserveKey(id), bulletsIHave);
    if (const char* key = prefkeys::magazineKey(idPatonInWeapon)) store_->SetInt(key, bulletsInTheGun);
}

void GunScript::showAmmo() {
    if (txtBullets) txtBullets->text = numberText(bulletsIHave) + "/" + numberText(bulletsInTheGun);
}

// ---- the hands animator -----------------------------------------------------------------------------------

void GunScript::animationStep() {
    if (!handsAnimator) return;
    const VirtualInput& in = *services().input;
    reloading = handsAnimator->isInState(reloadAnimationName);
    setHandsMovement(*handsAnimator);
    if (in.getButtonDown("Reload") && !reloading && !playerRuns()) startReload();
}

void GunScript::setAnimatorBool(const char* name, bool value) {
    if (handsAnimator) handsAnimator->setBool(name, value);
}

// ---- firing -----------------------------------------------------------------------------------------------

void GunScript::Shooting() {
    const VirtualInput& in = *services().input;
    // While a panel holds the pointer free (a keypad, a note, the end panel), the clicks are the panel's.
    const bool panelOpen = scene().screen().pointerFree();
    const bool pressed = !panelOpen && in.getButtonDown("Fire1");
    if (currentStyle == FireMode::nonautomatic && pressed) {
        if (playerWalks()) ShootMethod();
        // A press, fired or not, breaks off loading shells once there is one to fire.
        if (gunvid == GunKind::shotung && bulletsInTheGun >= 1) {
            stopRoutine(kShellReload);
            setAnimatorBool("reloading", false);
        }
    }
    if (currentStyle == FireMode::automatic && !panelOpen && in.getButton("Fire1") && playerWalks()) ShootMethod();
    if (pressed && bulletsIHave <= 0 && bulletsInTheGun <= 0 && audioSource) audioSource->playOneShot(Empty);
    // Set to 1 by a shot rather than raised by 1, so an idle trigger builds up no credit of shots.
    waitTillNextFire -= roundsPerSecond * scene().time().deltaTime;
}

void GunScript::ShootMethod() {
    if (waitTillNextFire > 0 || reloading) return;
    if (bulletsInTheGun < 1) {
        startReload();
        return;
    }
    if (!Fires.empty() && audioSource) audioSource->playOneShot(Fires);
    spawn(muzzelFlash2, transform().position(), transform().rotation(), &gameObject());
    if (secondCam) {
        const Transform& from = secondCam->transform();
        if (auto hit = services().physics->raycast(from.position(), from.forward(), maxDistance, ~ignoreLayer))
            applyHit(*hit, false);
    }
    if (gunvid == GunKind::shotung) {
        castPellets();
        setAnimatorBool("Reload", true);
    }
    RecoilMath();
    waitTillNextFire = 1;
    --bulletsInTheGun;
}

void GunScript::castPellets() {
    if (!secondCam) return;
    pellets.resize(static_cast<std::size_t>(std::max(pelletCount, 0)));
    const Transform& from = secondCam->transform();
    for (Quat& pellet : pellets) {
        pellet = scene().random().rotation();
        const Vec3 direction = rotateTowards(from.rotation(), pellet, spreaAngle) * Vec3::forward();
        if (auto hit = services().physics->raycast(from.position(), direction, maxDistance, ~ignoreLayer))
            applyHit(*hit, true);
    }
}

void GunScript::applyHit(const RaycastHit& hit, bool pellet) {
    if (!hit.collider) return;
    GameObject& target = hit.rigidbody ? hit.rigidbody->gameObject() : hit.collider->gameObject();
    const Vec3 p = hit.point, n = hit.normal;
    const Quat facing = Quat::lookRotation(n, Vec3::up());

    if (target.compareTag("LevelPart")) {
        spawn(decalHitWall, p + n * floatInfrontOfWall, facing);
        spawn(iskraEffect, p, facing);
    }
    InputDamage* zone = target.getComponent<InputDamage>();
    if (zone) {
        zone->Hit(scene().random().range(minDamage, maxDamage));
        spawn(bloodEffect, p, facing);
        if (hitMarker_) hitMarker_->Flash();
    }
    // The spread gun's rays wear the simplest enemies down.
    if (Enemy* enemy = target.getComponent<Enemy>(); enemy && gunvid == GunKind::shotung) {
        spawn(decalHitWall, p, facing);
        enemy->hp -= scene().random().range(minDamage, maxDamage);
    }
    auto crate = [&] {
        if (!isCrate(target)) return;
        spawn(iskraEffect, p, facing);
        target.sendMessage("damage");
    };
    auto explosive = [&] {
        if (!target.compareTag("Expoz")) return;
        spawn(iskraEffect, p, facing);
        target.sendMessage("damage");
    };
    if (pellet) {
        explosive();
        crate();
    } else {
        crate();
        explosive();
    }
    // Zombies without hit zones (their bodies tagged "Zombi") take the fixed "damage" of their kind.
    if (!zone && target.compareTag("Zombi") && !isCrate(target) && target.handlesMessage("damage")) {
        spawn(bloodEffect, p, facing);
        target.sendMessage("damage");
        if (hitMarker_) hitMarker_->Flash();
    }
    if (hit.rigidbody) hit.rigidbody->addForce(-n * impactForce, ForceMode::Force);
}

void GunScript::spawn(const AssetRef& effect, Vec3 position, Quat rotation, GameObject* parent) {
    if (!effect.empty()) scene().instantiateTemplate(effect.id, position, rotation, parent);
}

// ---- reloading --------------------------------------------------------------------------------------------

void GunScript::startReload() {
    if (gunvid == GunKind::shotung) startRoutine(kShellReload, Reload_AnimationDrop());
    else startRoutine(kMagazineReload, Reload_Animation());
}

Routine GunScript::Reload_Animation() {
    if (bulletsIHave <= 0 || bulletsInTheGun >= amountOfBulletsPerLoad || reloading) co_return;
    if (!reloadSound_source) logOnce(LogLevel::Warning, "'Reload Sound Source' missing.");
    else if (!reloadSound_source->isPlaying()) reloadSound_source->play();
    setAnimatorBool("reloading", true);
    co_await wait(reloadChangeBulletsTime - reloadsecond);

    setAnimatorBool("reloading", false);
    // The counters as they are now: another reload may have filled the magazine meanwhile, and a magazine
    // set above its capacity gives nothing back.
    // Counted in 64 bits: the counters come from level data and the store, and may be any int.
    const std::int64_t needed = std::max<std::int64_t>(std::int64_t{amountOfBulletsPerLoad} - bulletsInTheGun, 0);
    const int moved = static_cast<int>(std::min<std::int64_t>(needed, std::max(bulletsIHave, 0)));
    bulletsIHave -= moved;
    bulletsInTheGun += moved;
}

Routine GunScript::Reload_AnimationDrop() {
    const std::int64_t planned = std::int64_t{amountOfBulletsPerLoadDrop} - bulletsInTheGun; // any ints
    if (bulletsIHave < 1) co_return;
    for (std::int64_t i = 0; i < planned; ++i) {
        // Without a wait nothing can refill the reserve, so the shells left to plan would all be skipped.
        if (bulletsIHave <= 0) break;
        setAnimatorBool("reloading", true);
        co_await wait(kShellLoadTime);
        // Two shell reloads can run side by side before the animator shows the first: each shell is
        // taken only while the reserve has one and the magazine has room.
        if (bulletsIHave >= 1 && bulletsInTheGun < amountOfBulletsPerLoadDrop) {
            ++bulletsInTheGun;
            --bulletsIHave;
            if (reloadSound_source) reloadSound_source->play();
        }
        if (bulletsInTheGun == amountOfBulletsPerLoadDrop) setAnimatorBool("reloading", false);
    }
    // Running out of reserve before the magazine is full ends the routine too; left set, the flag would hold
    // the hands in the reload state, and an automatic shotgun (whose fire press never clears it) could
    // neither fire nor reload again until it was put away.
    setAnimatorBool("reloading", false);
}

// ---- the rifle's scope ------------------------------------------------------------------------------------

void GunScript::onAimFrame() {
    if (gunvid != GunKind::vintovka) return;
    for (const ObjectRef& o : close) setActive(o, false);
    closeHiddenByScope_ = true;
    startRoutine(kScope, OnScoped());
}

void GunScript::OnUnscoped() {
    if (gunvid == GunKind::vintovka) setActive(Score, false);
    setActive(secondCam, true);
    // What the scope hid comes back when it is taken off; objects hidden by anything else stay as they are.
    if (closeHiddenByScope_) {
        for (const ObjectRef& o : close) setActive(o, true);
        closeHiddenByScope_ = false;
    }
}

Routine GunScript::OnScoped() {
    co_await wait(kScopeDelay);
    setActive(Score, true);
    setActive(secondCam, false);
}

} // namespace grim
