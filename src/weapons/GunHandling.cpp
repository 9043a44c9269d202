/*
 * Gives a firearm its place, sway, recoil, zoom and crosshair around the player's view.
 * resolveHandling() must come first, since the other methods work with the objects it finds and
 * skip those it did not. aimingStep() picks the hip or aim values that PositionGun() and
 * RecoilMath() then read; RecoilMath() adds a kick, which PositionGun() shows and lets die down.
 * The crosshair spread is widened by RecoilMath(), limited and shrunk by
 * CrossHairExpansionWhenWalking() and read by DrawCrosshair().
 */
#include "weapons/GunHandling.h"

#include <cmath>

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/animation/Animator.h"
#include "platform/input/VirtualInput.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Overlay.h"
#include "player/MouseLookScript.h"
#include "player/PlayerMovementScript.h"
#include "weapons/CrosshairLayout.h"

namespace grim {

GRIM_REGISTER(GunHandling) {
    t.field("Fire2", &GunHandling::Fire2, "aim toggle");
    t.field("aiming", &GunHandling::aiming, "read-out: the hands animator is in the aim state");
    t.field("aimingAnimationName", &GunHandling::aimingAnimationName, "the hands animator's aim state");
    t.field("currentGunPosition", &GunHandling::currentGunPosition,
            "offset from the main camera: -right, up, forward");
    t.field("restPlacePosition", &GunHandling::restPlacePosition, "hip offset");
    t.field("aimPlacePosition", &GunHandling::aimPlacePosition, "aim offset");
    t.field("gunAimTime", &GunHandling::gunAimTime, "smoothing time of the offset and the zooms, seconds");
    t.field("cameraZoomRatio_notAiming", &GunHandling::cameraZoomRatio_notAiming,
            "main camera field of view, hip");
    t.field("cameraZoomRatio_aiming", &GunHandling::cameraZoomRatio_aiming,
            "main camera field of view, aiming");
    t.field("secondCameraZoomRatio_notAiming", &GunHandling::secondCameraZoomRatio_notAiming,
            "second camera, hip");
    t.field("secondCameraZoomRatio_aiming", &GunHandling::secondCameraZoomRatio_aiming,
            "second camera, aiming");
    t.field("rotationLagTime", &GunHandling::rotationLagTime, "how far the firearm trails the view, seconds");
    t.field("forwardRotationAmount", &GunHandling::forwardRotationAmount, "lean into turns: pitch, yaw");
    t.field("recoilAmount_z_non", &GunHandling::recoilAmount_z_non, "hip kick back");
    t.field("recoilAmount_x_non", &GunHandling::recoilAmount_x_non, "hip kick sideways (random, +-half)");
    t.field("recoilAmount_y_non", &GunHandling::recoilAmount_y_non, "hip kick up and down (random, +-half)");
    t.field("recoilAmount_z_", &GunHandling::recoilAmount_z_, "aimed kick back");
    t.field("recoilAmount_x_", &GunHandling::recoilAmount_x_, "aimed kick sideways");
    t.field("recoilAmount_y_", &GunHandling::recoilAmount_y_, "aimed kick up and down");
    t.field("recoilOverTime_z", &GunHandling::recoilOverTime_z, "return time of the kick back, seconds");
    t.field("recoilOverTime_x", &GunHandling::recoilOverTime_x, "return time of the sideways kick");
    t.field("recoilOverTime_y", &GunHandling::recoilOverTime_y, "return time of the vertical kick");
    t.field("gunPrecision_notAiming", &GunHandling::gunPrecision_notAiming,
            "view kick per unit of recoil, hip");
    t.field("gunPrecision_aiming", &GunHandling::gunPrecision_aiming, "view kick per unit of recoil, aiming");
    t.field("mouseSensitvity_notAiming", &GunHandling::mouseSensitvity_notAiming,
            "handed to the look controller");
    t.field("prizel", &GunHandling::prizel, "the fixed sight, hidden while a firearm is drawn");
    t.field("horizontal_crosshair", &GunHandling::horizontal_crosshair,
            "texture of the top and bottom marks");
    t.field("vertical_crosshair", &GunHandling::vertical_crosshair, "texture of the left and right marks");
    t.field("top_pos_crosshair", &GunHandling::top_pos_crosshair, "percent of screen from the centre");
    t.field("bottom_pos_crosshair", &GunHandling::bottom_pos_crosshair, "percent of screen from the centre");
    t.field("left_pos_crosshair", &GunHandling::left_pos_crosshair, "percent of screen from the centre");
    t.field("right_pos_crosshair", &GunHandling::right_pos_crosshair, "percent of screen from the centre");
    t.field("size_crosshair_vertical", &GunHandling::size_crosshair_vertical,
            "top and bottom marks, percent");
    t.field("size_crosshair_horizontal", &GunHandling::size_crosshair_horizontal,
            "left and right marks, percent");
    t.field("expandValues_crosshair", &GunHandling::expandValues_crosshair, "read-out: the spread, percent");
}

// An active object wins. Only when there is none are all objects walked, and the first match is
// kept although the walk goes on to its end.
GameObject* findTaggedIncludingHidden(const Scene& scene, std::string_view tag) {
    if (GameObject* active = scene.findWithTag(tag)) return active;
    GameObject* found = nullptr;
    scene.forEachObject([&](GameObject& o) {
        if (!found && o.compareTag(tag)) found = &o;
    });
    return found;
}

// The same search as by tag: an active object of that name comes before a hidden one.
GameObject* findNamedIncludingHidden(const Scene& scene, std::string_view name) {
    if (GameObject* active = scene.findByName(name)) return active;
    GameObject* found = nullptr;
    scene.forEachObject([&](GameObject& o) {
        if (!found && o.name == name) found = &o;
    });
    return found;
}

// ---- coming to life ---------------------------------------------------------------------------------------

void GunHandling::resolveHandling(const std::function<void(const std::string&)>& missing) {
    // Each piece that is not found is reported through `missing` and the search goes on, so the
    // caller decides how serious it is.
    player = scene().findWithTag("Player");
    if (player) mouseLook = player->getComponent<MouseLookScript>();
    if (mouseLook) {
        // The look controller's own camera comes before the tagged one. With no look controller
        // the main camera is not looked up at all, and PositionGun() then leaves the firearm where
        // it is.
        mainCamera = mouseLook->myCamera ? mouseLook->myCamera : ObjectRef(scene().findWithTag("MainCamera"));
        // Starting from the present view keeps the first RotationGun() from taking the whole angle
        // for one frame's turn: at a yaw of 90 the first change is 0, not 90.
        rotationLastX = mouseLook->currentCameraXRotation;
        rotationLastY = mouseLook->currentYRotation;
    } else {
        missing("no MouseLookScript on the object tagged \"Player\"");
    }
    if (mainCamera) cameraComponent = mainCamera->getComponent<Camera>();

    // Hidden ones too: the rifle's scope hides the second camera's object, and a gun drawn while it is
    // hidden must still find it.
    secondCam = findTaggedIncludingHidden(scene(), "SecondCamera");
    if (secondCam) secondCamera = secondCam->getComponent<Camera>();
    if (!secondCamera) missing("no object tagged \"SecondCamera\" with a Camera");

    if (player) {
        movement = player->getComponent<PlayerMovementScript>();
        playerBody = player->getComponent<Rigidbody>();
    }
    if (!movement) missing("no PlayerMovementScript on the object tagged \"Player\"");
}

// Walking and running are read from the movement's speed limit, so a player who stands still also
// counts as one or the other.
bool GunHandling::playerWalks() const {
    return movement && movement->maxSpeed == movement->walkingSpeed;
}
bool GunHandling::playerRuns() const {
    return movement && movement->maxSpeed == movement->runningSpeed;
}

void GunHandling::handSensitivity() {
    // This lasts only until aimingStep() next runs with Fire2 off, which puts the controller's own
    // mouseSensitvity in the same field.
    if (mouseLook) mouseLook->mouseSensitvity_notAiming = mouseSensitvity_notAiming;
}

void GunHandling::setHandsMovement(Animator& hands) const {
    // The animator follows the button as it is held, while the Fire2 field flips once per press,
    // so the two can differ. mirrorAimState() later reads back the state the animator reached.
    hands.setBool("aiming", services().input->getButton("Fire2"));
    hands.setInteger("maxSpeed", movement ? movement->maxSpeed : 0);
    hands.setFloat("walkSpeed", movement ? movement->currentSpeed : 0.f);
}

// ---- placing the gun and recoil ------------------------------------------------------------------------

void GunHandling::PositionGun(float dt) {
    if (mainCamera) {
        const Transform& cam = mainCamera->transform();
        // The offset is laid out along the camera's axes, so the firearm and its recoil turn with
        // the view. x is subtracted: a positive value puts the firearm to the left. A z of 0.5
        // with a kick of -0.1 leaves it 0.4 in front of the camera.
        const Vec3 target = cam.position() - cam.right() * (currentGunPosition.x + currentRecoilXPos) +
                            cam.up() * (currentGunPosition.y + currentRecoilYPos) +
                            cam.forward() * (currentGunPosition.z + currentRecoilZPos);
        // A smoothing time of 0 is raised to the floor of the smoothing: the firearm lands on its place.
        transform().setPosition(smoothDamp(transform().position(), target, velV, 0, dt));
    }
    // Handed over before the kicks shrink below, so the movement controller gets the same offsets
    // the firearm was just placed with.
    if (movement) movement->cameraPosition = {currentRecoilXPos, currentRecoilYPos, 0};
    // Each axis keeps its own velocity because smoothDamp carries it from call to call; a shared
    // one would mix the three returns.
    currentRecoilZPos = smoothDamp(currentRecoilZPos, 0, velocity_z_recoil, recoilOverTime_z, dt);
    currentRecoilXPos = smoothDamp(currentRecoilXPos, 0, velocity_x_recoil, recoilOverTime_x, dt);
    currentRecoilYPos = smoothDamp(currentRecoilYPos, 0, velocity_y_recoil, recoilOverTime_y, dt);
}

void GunHandling::RecoilMath() {
    Random& random = scene().random();
    // Kicks add to what is left of earlier ones, so quick fire drives the firearm further back
    // than single shots. The amounts are the hip or aim set that aimingStep() chose last.
    currentRecoilZPos -= recoilAmount_z;
    // The random value is centred on 0: an amount of 0.2 moves the firearm by at most 0.1 to
    // either side.
    currentRecoilXPos -= (random.value() - 0.5f) * recoilAmount_x;
    currentRecoilYPos -= (random.value() - 0.5f) * recoilAmount_y;
    if (mouseLook) {
        // The view kick grows with the gathered offset, not just with this shot's share: an offset
        // of -0.04 at a precision of 5 takes 0.2 off the wanted pitch.
        mouseLook->wantedCameraXRotation -= std::fabs(currentRecoilYPos * gunPrecision); // always up
        // The sign is kept here, so the view can go to either side.
        mouseLook->wantedYRotation -= gunPrecision * currentRecoilXPos;
    }
    // Nothing limits the spread at this point; the clamps in CrossHairExpansionWhenWalking() do.
    // Two quick shots from 0 make 12 across, which is cut to 10 unless the player runs.
    expandValues_crosshair = expandValues_crosshair + Vec2{6, 12};
}

// ---- crosshair spread and sway
// -----------------------------------------------------------------------------

void GunHandling::CrossHairExpansionWhenWalking(float dt) {
    Vec2& spread = expandValues_crosshair;
    // This is the length of the whole velocity, so falling widens the crosshair too. Without a
    // body the player counts as standing.
    const float speed = playerBody ? playerBody->velocity().length() : 0.f;
    if (speed > 1) {
        // At 20 a second the spread reaches the walking limit of 10 in half a second and the
        // running limit of 20 in one.
        spread = spread + Vec2{20, 40} * dt;
        if (movement && movement->maxSpeed >= movement->runningSpeed) {
            spread = {clamp(spread.x, 0, 20), clamp(spread.y, 0, 40)};
            // Leaving here keeps the narrower clamp at the end from cutting the running spread to
            // half.
            return;
        }
    } else {
        // Standing still closes a share of the rest each frame: at a dt of 0.02 a spread of 10
        // becomes 9, then 8.1.
        spread = {lerp(spread.x, 0, 5 * dt), lerp(spread.y, 0, 5 * dt)};
    }
    spread = {clamp(spread.x, 0, 10), clamp(spread.y, 0, 20)};
}

// Adds two effects: a weight that trails the view by rotationLagTime, and a lean in proportion to
// the smoothed turn. Once the view rests, the turn fades to 0 and the weight catches up, so the
// firearm ends in line with the view.
void GunHandling::RotationGun(float dt) {
    if (!mouseLook) return;
    const float yaw = mouseLook->currentYRotation, pitch = mouseLook->currentCameraXRotation;
    // These are changes per frame, not per second, and the last angles must be stored after they
    // are taken.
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

// ---- aiming and zoom -------------------------------------------------------------------------------------

void GunHandling::mirrorAimState(const Animator* hands) {
    // Without an animator the last known state stays.
    if (hands) aiming = hands->isInState(aimingAnimationName);
}

float GunHandling::mainZoomFor(bool hip) const {
    // The player's field of view replaces the hip zoom; the aim zoom keeps its ratio to the hip one.
    const float chosen = mouseLook ? mouseLook->hipFieldOfView(cameraZoomRatio_notAiming) : cameraZoomRatio_notAiming;
    if (hip) return chosen;
    // Guards the division below; the aim zoom is then used as it is set.
    if (cameraZoomRatio_notAiming <= 0) return cameraZoomRatio_aiming;
    // With 60 at the hip, 40 aimed and a player's choice of 90, aiming gives 40 * 90 / 60 = 60.
    return cameraZoomRatio_aiming * chosen / cameraZoomRatio_notAiming;
}

void GunHandling::aimingStep(float dt, bool hip) {
    float mainZoom, secondZoom;
    if (hip) {
        // The hook runs before the values are set, so whatever it writes to gunPrecision or the
        // recoil amounts is replaced below, while a changed restPlacePosition counts in this same
        // frame.
        onHipFrame();
        gunPrecision = gunPrecision_notAiming;
        recoilAmount_z = recoilAmount_z_non;
        recoilAmount_x = recoilAmount_x_non;
        recoilAmount_y = recoilAmount_y_non;
        // Both branches share gunPosVelocity, so a change between hip and aim halfway carries on
        // from the present motion without a jolt.
        currentGunPosition =
            smoothDamp(currentGunPosition, restPlacePosition, gunPosVelocity, gunAimTime, dt);
        mainZoom = mainZoomFor(true);
        secondZoom = secondCameraZoomRatio_notAiming;
    } else {
        onAimFrame();
        gunPrecision = gunPrecision_aiming;
        recoilAmount_z = recoilAmount_z_;
        recoilAmount_x = recoilAmount_x_;
        recoilAmount_y = recoilAmount_y_;
        currentGunPosition = smoothDamp(currentGunPosition, aimPlacePosition, gunPosVelocity, gunAimTime, dt);
        mainZoom = mainZoomFor(false);
        secondZoom = secondCameraZoomRatio_aiming;
    }

    // The zooms move each camera from its present field of view, with a velocity of its own; a
    // camera that was not found is passed over.
    if (Camera* lens = cameraComponent.get())
        lens->fieldOfView = smoothDamp(lens->fieldOfView, mainZoom, cameraZoomVelocity, gunAimTime, dt);
    if (Camera* lens = secondCamera.get())
        lens->fieldOfView =
            smoothDamp(lens->fieldOfView, secondZoom, secondCameraZoomVelocity, gunAimTime, dt);

    // The toggle flips after this frame's branch, so it shows from the next frame on.
    if (services().input->getButtonDown("Fire2")) {
        Fire2 = !Fire2;
        // Set on every press, also on the one that ends aiming; the block below then takes it back
        // in the same call, so it has to stay after this one.
        if (mouseLook) mouseLook->Aim = true;
    }
    if (!Fire2 && mouseLook) {
        // Repeated in every frame without aiming, so a value written to this field elsewhere does
        // not last.
        mouseLook->mouseSensitvity_notAiming = mouseLook->mouseSensitvity;
        mouseLook->Aim = false;
    }
}

// ---- the crosshair
// -----------------------------------------------------------------------------------------

void GunHandling::DrawCrosshair() {
    // None while aiming, while the game stands still, nor while a panel has the pointer (the inventory).
    if (Fire2 || scene().time().deltaTime == 0 || scene().screen().pointerFree()) return;
    Overlay& overlay = *services().overlay;
    // The order of the values is that of the CrosshairLayout fields. The names cross over:
    // size_crosshair_horizontal sizes the left and right marks, which are drawn with the
    // vertical_crosshair texture, and the other pair serves the top and bottom marks.
    const CrosshairLayout layout{left_pos_crosshair,    right_pos_crosshair,       top_pos_crosshair,
                                 bottom_pos_crosshair,  size_crosshair_horizontal, size_crosshair_vertical,
                                 expandValues_crosshair};
    const CrosshairLayout::Marks marks = layout.inPixels(overlay.screenWidth(), overlay.screenHeight());
    overlay.drawTexture(marks.left, vertical_crosshair);
    overlay.drawTexture(marks.right, vertical_crosshair);
    overlay.drawTexture(marks.top, horizontal_crosshair);
    overlay.drawTexture(marks.bottom, horizontal_crosshair);
}

} // namespace grim
