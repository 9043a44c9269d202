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
#include "platform/ui/Overlay.h"
#include "platform/ui/Text.h"
#include "player/MouseLookScript.h"
#include "player/PlayerMovementScript.h"
#include "weapons/CrosshairLayout.h"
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
    // Handling.
    t.field("Fire2", &GunScript::Fire2, "aim toggle");
    t.field("aiming", &GunScript::aiming, "read-out: the hands animator is in the aim state");
    t.field("aimingAnimationName", &GunScript::aimingAnimationName, "the hands animator's aim state");
    t.field("currentGunPosition", &GunScript::currentGunPosition, "offset from the main camera: -right, up, forward");
    t.field("restPlacePosition", &GunScript::restPlacePosition, "hip offset");
    t.field("aimPlacePosition", &GunScript::aimPlacePosition, "aim offset");
    t.field("gunAimTime", &GunScript::gunAimTime, "smoothing time of the offset and the zooms, seconds");
    t.field("cameraZoomRatio_notAiming", &GunScript::cameraZoomRatio_notAiming, "main camera field of view, hip");
    t.field("cameraZoomRatio_aiming", &GunScript::cameraZoomRatio_aiming, "main camera field of view, aiming");
    t.field("secondCameraZoomRatio_notAiming", &GunScript::secondCameraZoomRatio_notAiming, "second camera, hip");
    t.field("secondCameraZoomRatio_aiming", &GunScript::secondCameraZoomRatio_aiming, "second camera, aiming");
    t.field("rotationLagTime", &GunScript::rotationLagTime, "how far the firearm trails the view, seconds");
    t.field("forwardRotationAmount", &GunScript::forwardRotationAmount, "lean into turns: pitch, yaw");
    t.field("recoilAmount_z_non", &GunScript::recoilAmount_z_non, "hip kick back");
    t.field("recoilAmount_x_non", &GunScript::recoilAmount_x_non, "hip kick sideways (random, +-half)");
    t.field("recoilAmount_y_non", &GunScript::recoilAmount_y_non, "hip kick up and down (random, +-half)");
    t.field("recoilAmount_z_", &GunScript::recoilAmount_z_, "aimed kick back");
    t.field("recoilAmount_x_", &GunScript::recoilAmount_x_, "aimed kick sideways");
    t.field("recoilAmount_y_", &GunScript::recoilAmount_y_, "aimed kick up and down");
    t.field("recoilOverTime_z", &GunScript::recoilOverTime_z, "return time of the kick back, seconds");
    t.field("recoilOverTime_x", &GunScript::recoilOverTime_x, "return time of the sideways kick");
    t.field("recoilOverTime_y", &GunScript::recoilOverTime_y, "return time of the vertical kick");
    t.field("gunPrecision_notAiming", &GunScript::gunPrecision_notAiming, "view kick per unit of recoil, hip");
    t.field("gunPrecision_aiming", &GunScript::gunPrecision_aiming, "view kick per unit of recoil, aiming");
    t.field("mouseSensitvity_notAiming", &GunScript::mouseSensitvity_notAiming, "handed to the look controller");
    t.field("Score", &GunScript::Score, "rifle: the scope overlay");
    t.field("close", &GunScript::close, "rifle: objects hidden while aiming");
    t.field("prizel", &GunScript::prizel, "the fixed sight, hidden while a firearm is drawn");
    t.field("horizontal_crosshair", &GunScript::horizontal_crosshair, "texture of the top and bottom marks");
    t.field("vertical_crosshair", &GunScript::vertical_crosshair, "texture of the left and right marks");
    t.field("top_pos_crosshair", &GunScript::top_pos_crosshair, "percent of screen from the centre");
    t.field("bottom_pos_crosshair", &GunScript::bottom_pos_crosshair, "percent of screen from the centre");
    t.field("left_pos_crosshair", &GunScript::left_pos_crosshair, "percent of screen from the centre");
    t.field("right_pos_crosshair", &GunScript::right_pos_crosshair, "percent of screen from the centre");
    t.field("size_crosshair_vertical", &GunScript::size_crosshair_vertical, "top and bottom marks, percent");
    t.field("size_crosshair_horizontal", &GunScript::size_crosshair_horizontal, "left and right marks, percent");
    t.field("expandValues_crosshair", &GunScript::expandValues_crosshair, "read-out: the spread, percent");
}

namespace {

constexpr char kMagazineReload[] = "Reload_Animation";
constexpr char kShellReload[] = "Reload_AnimationDrop";
constexpr char kScope[] = "OnScoped";
constexpr float kShellLoadTime = 0.75f; // seconds per shell
constexpr float kScopeDelay = 0.15f;

// The first object with `tag`, hidden ones too: the rifle's scope hides the second camera's object, and a
// firearm drawn while it is hidden must still find it.
GameObject* findTaggedIncludingHidden(const Scene& scene, std::string_view tag) {
    if (GameObject* active = scene.findWithTag(tag)) return active;
    GameObject* found = nullptr;
    scene.forEachObject([&](GameObject& o) {
        if (!found && o.compareTag(tag)) found = &o;
    });
    return found;
}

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
    if (!txtBullets) missing("no object named \"Ammo\" with a Text");
    pellets.assign(static_cast<std::size_t>(std::max(pelletCount, 0)), Quat{});

    player = scene().findWithTag("Player");
    if (player) mouseLook = player->getComponent<MouseLookScript>();
    if (mouseLook) {
        mainCamera = mouseLook->myCamera ? mouseLook->myCamera : ObjectRef(scene().findWithTag("MainCamera"));
        rotationLastX = mouseLook->currentCameraXRotation;
        rotationLastY = mouseLook->currentYRotation;
    } else {
        missing("no MouseLookScript on the object tagged \"Player\"");
    }
    if (mainCamera) cameraComponent = mainCamera->getComponent<Camera>();

    secondCam = findTaggedIncludingHidden(scene(), "SecondCamera");
    if (secondCam) secondCamera = secondCam->getComponent<Camera>();
    if (!secondCamera) missing("no object tagged \"SecondCamera\" with a Camera");

    if (player) {
        movement = player->getComponent<PlayerMovementScript>();
        playerBody = player->getComponent<Rigidbody>();
    }
    if (!movement) missing("no PlayerMovementScript on the object tagged \"Player\"");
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
    if (mouseLook) mouseLook->mouseSensitvity_notAiming = mouseSensitvity_notAiming;
    PositionGun(dt);
    Shooting();
    // "Attack" is the melee strike; a firearm has none.
    CrossHairExpansionWhenWalking(dt);
    RotationGun(dt);
    mirrorAimState();
    aimingStep(dt);
}

void GunScript::onOverlay() { DrawCrosshair(); }

void GunScript::onDisable() {
    // Hiding the firearm ends its reload routines before they clear the hands' reload flag; left set, the
    // hands would stay in the reload state when the firearm is drawn again and it could neither fire nor
    // reload.
    setAnimatorBool("reloading", false);
}

bool GunScript::playerWalks() const { return movement && movement->maxSpeed == movement->walkingSpeed; }
bool GunScript::playerRuns() const { return movement && movement->maxSpeed == movement->runningSpeed; }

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
    handsAnimator->setBool("aiming", in.getButton("Fire2"));
    handsAnimator->setInteger("maxSpeed", movement ? movement->maxSpeed : 0);
    handsAnimator->setFloat("walkSpeed", movement ? movement->currentSpeed : 0.f);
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

// ---- handling: placing the firearm and recoil -------------------------------------------------------------

void GunScript::PositionGun(float dt) {
    if (mainCamera) {
        const Transform& cam = mainCamera->transform();
        const Vec3 target = cam.position() - cam.right() * (currentGunPosition.x + currentRecoilXPos) +
                            cam.up() * (currentGunPosition.y + currentRecoilYPos) +
                            cam.forward() * (currentGunPosition.z + currentRecoilZPos);
        // A smoothing time of 0 is raised to the floor of the smoothing: the firearm lands on its place.
        transform().setPosition(smoothDamp(transform().position(), target, velV, 0, dt));
    }
    if (movement) movement->cameraPosition = {currentRecoilXPos, currentRecoilYPos, 0};
    currentRecoilZPos = smoothDamp(currentRecoilZPos, 0, velocity_z_recoil, recoilOverTime_z, dt);
    currentRecoilXPos = smoothDamp(currentRecoilXPos, 0, velocity_x_recoil, recoilOverTime_x, dt);
    currentRecoilYPos = smoothDamp(currentRecoilYPos, 0, velocity_y_recoil, recoilOverTime_y, dt);
}

void GunScript::RecoilMath() {
    Random& random = scene().random();
    currentRecoilZPos -= recoilAmount_z;
    currentRecoilXPos -= (random.value() - 0.5f) * recoilAmount_x;
    currentRecoilYPos -= (random.value() - 0.5f) * recoilAmount_y;
    if (mouseLook) {
        mouseLook->wantedCameraXRotation -= std::fabs(currentRecoilYPos * gunPrecision); // always up
        mouseLook->wantedYRotation -= gunPrecision * currentRecoilXPos;
    }
    expandValues_crosshair = expandValues_crosshair + Vec2{6, 12};
}

// ---- handling: crosshair spread and sway ------------------------------------------------------------------

void GunScript::CrossHairExpansionWhenWalking(float dt) {
    setActive(prizel, false);
    Vec2& spread = expandValues_crosshair;
    const float speed = playerBody ? playerBody->velocity().length() : 0.f;
    if (speed > 1) {
        spread = spread + Vec2{20, 40} * dt;
        if (movement && movement->maxSpeed >= movement->runningSpeed) {
            spread = {clamp(spread.x, 0, 20), clamp(spread.y, 0, 40)};
            return;
        }
    } else {
        spread = {lerp(spread.x, 0, 5 * dt), lerp(spread.y, 0, 5 * dt)};
    }
    spread = {clamp(spread.x, 0, 10), clamp(spread.y, 0, 20)};
}

void GunScript::RotationGun(float dt) {
    if (!mouseLook) return;
    const float yaw = mouseLook->currentYRotation, pitch = mouseLook->currentCameraXRotation;
    rotationDeltaY = yaw - rotationLastY;
    rotationDeltaX = pitch - rotationLastX;
    rotationLastY = yaw;
    rotationLastX = pitch;
    angularVelocityY = lerp(angularVelocityY, rotationDeltaY, 5 * dt);
    angularVelocityX = lerp(angularVelocityX, rotationDeltaX, 5 * dt);
    gunWeightX = smoothDamp(gunWeightX, pitch, velocityGunRotate.x, rotationLagTime, dt);
    gunWeightY = smoothDamp(gunWeightY, yaw, velocityGunRotate.y, rotationLagTime, dt);
    transform().setRotation(Quat::fromEuler(gunWeightX + angularVelocityX * forwardRotationAmount.x,
                                            gunWeightY + angularVelocityY * forwardRotationAmount.y, 0));
}

// ---- handling: aiming, zoom, scope ------------------------------------------------------------------------

void GunScript::mirrorAimState() {
    if (handsAnimator) aiming = handsAnimator->isInState(aimingAnimationName);
}

void GunScript::aimingStep(float dt) {
    float mainZoom, secondZoom;
    // A reload holds the hip without clearing the toggle: the firearm goes back to aim when it ends.
    if (!Fire2 || reloading) {
        OnUnscoped();
        gunPrecision = gunPrecision_notAiming;
        recoilAmount_z = recoilAmount_z_non;
        recoilAmount_x = recoilAmount_x_non;
        recoilAmount_y = recoilAmount_y_non;
        currentGunPosition = smoothDamp(currentGunPosition, restPlacePosition, gunPosVelocity, gunAimTime, dt);
        mainZoom = cameraZoomRatio_notAiming;
        secondZoom = secondCameraZoomRatio_notAiming;
    } else {
        if (gunvid == GunKind::vintovka) {
            for (const ObjectRef& o : close) setActive(o, false);
            closeHiddenByScope_ = true;
            startRoutine(kScope, OnScoped());
        }
        gunPrecision = gunPrecision_aiming;
        recoilAmount_z = recoilAmount_z_;
        recoilAmount_x = recoilAmount_x_;
        recoilAmount_y = recoilAmount_y_;
        currentGunPosition = smoothDamp(currentGunPosition, aimPlacePosition, gunPosVelocity, gunAimTime, dt);
        mainZoom = cameraZoomRatio_aiming;
        secondZoom = secondCameraZoomRatio_aiming;
    }
    if (Camera* lens = cameraComponent.get())
        lens->fieldOfView = smoothDamp(lens->fieldOfView, mainZoom, cameraZoomVelocity, gunAimTime, dt);
    if (Camera* lens = secondCamera.get())
        lens->fieldOfView = smoothDamp(lens->fieldOfView, secondZoom, secondCameraZoomVelocity, gunAimTime, dt);

    // The toggle flips after this frame's branch, so it shows from the next frame on.
    if (services().input->getButtonDown("Fire2")) {
        Fire2 = !Fire2;
        if (mouseLook) mouseLook->Aim = true;
    }
    if (!Fire2 && mouseLook) {
        mouseLook->mouseSensitvity_notAiming = mouseLook->mouseSensitvity;
        mouseLook->Aim = false;
    }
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

// ---- handling: the crosshair ------------------------------------------------------------------------------

void GunScript::DrawCrosshair() {
    // None while aiming, while the game stands still, nor while a panel has the pointer (the inventory).
    if (Fire2 || scene().time().deltaTime == 0 || scene().screen().pointerFree()) return;
    Overlay& overlay = *services().overlay;
    const CrosshairLayout layout{left_pos_crosshair,      right_pos_crosshair,     top_pos_crosshair,
                                 bottom_pos_crosshair,    size_crosshair_horizontal, size_crosshair_vertical,
                                 expandValues_crosshair};
    const CrosshairLayout::Marks marks = layout.inPixels(overlay.screenWidth(), overlay.screenHeight());
    overlay.drawTexture(marks.left, vertical_crosshair);
    overlay.drawTexture(marks.right, vertical_crosshair);
    overlay.drawTexture(marks.top, horizontal_crosshair);
    overlay.drawTexture(marks.bottom, horizontal_crosshair);
}

} // namespace grim
