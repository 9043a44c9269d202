/*
 * Turns look input into the view: the yaw goes to this object, the pitch and a small walking roll
 * go to the object tagged "MainCamera". Each update adds the input, scaled by the stored settings,
 * to a pair of wanted angles; fixedUpdate then eases the current angles towards them and writes
 * the rotations. The wanted and current angles are therefore the link between the two steps.
 * Stored preferences are read again during play, so a changed setting acts without a restart.
 */
#include "player/MouseLookScript.h"

#include <cmath>

#include "core/PrefKeys.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Camera.h"
#include "platform/input/VirtualInput.h"
#include "player/AimAssist.h"
#include "player/PlayerMovementScript.h"

namespace grim {

GRIM_REGISTER(MouseLookScript) {
    t.field("Aim", &MouseLookScript::Aim, "aiming: the aiming sensitivity applies");
    t.field("timeSpeed", &MouseLookScript::timeSpeed, "clock rate of the head roll");
    t.field("timerToRotateZ", &MouseLookScript::timerToRotateZ, "how fast the roll follows its target");
    t.field("mouseSensitvity", &MouseLookScript::mouseSensitvity, "general sensitivity; the stored setting replaces it");
    t.field("mouseSensitvity_notAiming", &MouseLookScript::mouseSensitvity_notAiming, "written by the firearm");
    t.field("mouseSensitvity_aiming", &MouseLookScript::mouseSensitvity_aiming, "sensitivity while aiming");
    t.field("yRotationSpeed", &MouseLookScript::yRotationSpeed, "smoothing time of the yaw, seconds");
    t.field("xCameraSpeed", &MouseLookScript::xCameraSpeed, "smoothing time of the pitch, seconds");
    t.field("topAngleView", &MouseLookScript::topAngleView, "largest wanted pitch (looking down)");
    t.field("bottomAngleView", &MouseLookScript::bottomAngleView, "smallest wanted pitch (looking up)");
    t.field("wantedYRotation", &MouseLookScript::wantedYRotation);
    t.field("currentYRotation", &MouseLookScript::currentYRotation);
    t.field("wantedCameraXRotation", &MouseLookScript::wantedCameraXRotation);
    t.field("currentCameraXRotation", &MouseLookScript::currentCameraXRotation);
    t.field("zRotation", &MouseLookScript::zRotation, "read-out: the camera's roll");
    t.field("showFps", &MouseLookScript::showFps, "not used");
    t.field("aimAssistSlowdown", &MouseLookScript::aimAssistSlowdown,
            "look speed factor while aim assist holds (controller or touch look near a living zombie)");
}

// Without a camera the error is logged once and the yaw still works; the later uses of myCamera
// check it first.
void MouseLookScript::awake() {
    myCamera = scene().findWithTag("MainCamera");
    movement_ = getComponent<PlayerMovementScript>();
    if (!myCamera) scene().log().error("MouseLookScript on " + gameObject().path() + ": no object tagged \"MainCamera\"");
}

float MouseLookScript::storedSensitivity() const {
    // Never chosen on the options panel: 0, and the view does not turn.
    return services().prefs->GetFloat(prefkeys::kMouseSmoothing);
}

// The level's aiming sensitivity has to be kept here, because update overwrites the field and
// falls back on this copy while no aiming setting is stored.
void MouseLookScript::start() {
    mouseSensitvity = storedSensitivity();
    levelAimingSensitivity_ = mouseSensitvity_aiming;
}

// A stored value that is NaN or infinite counts as no choice, so levelValue comes back; a finite
// one is held within the limits.
float MouseLookScript::hipFieldOfView(float levelValue) const {
    const PreferenceStore& prefs = *services().prefs;
    if (!prefs.HasKey(prefkeys::kFieldOfView)) return levelValue;
    const float chosen = prefs.GetFloat(prefkeys::kFieldOfView);
    return std::isfinite(chosen) ? clamp(chosen, kMinFieldOfView, kMaxFieldOfView) : levelValue;
}

void MouseLookScript::applyFieldOfView() {
    // Only a changed choice is put on the camera: a drawn firearm eases the zoom between hip and aim itself.
    Camera* lens = myCamera ? myCamera->getComponent<Camera>() : nullptr;
    if (!lens || !services().prefs->HasKey(prefkeys::kFieldOfView)) return;
    const float chosen = hipFieldOfView(lens->fieldOfView);
    // The comparison is with the value last applied, not with the lens. If 70 was applied and a
    // firearm has since zoomed the lens to 40, 70 equals 70 and the zoom is left alone.
    if (chosen == lastFieldOfView_) return;
    lens->fieldOfView = chosen;
    lastFieldOfView_ = chosen;
}

// A factor of 1 leaves the look speed unchanged. Aim assist counts as on when no setting is
// stored, and the zombie search runs last, after the cheap checks.
float MouseLookScript::assistScale() const {
    const VirtualInput& in = *services().input;
    if (in.lookDevice() == LookDevice::Mouse || !myCamera) return 1;
    if (services().prefs->GetInt(prefkeys::kAimAssist, 1) == 0) return 1;
    return livingZombieNearAim(scene(), myCamera->transform(), gameObject()) ? aimAssistSlowdown : 1;
}

void MouseLookScript::update() {
    const float dt = scene().time().deltaTime;
    const PreferenceStore& prefs = *services().prefs;
    mouseSensitvity = storedSensitivity();
    mouseSensitvity_aiming =
        prefs.HasKey(prefkeys::kAimSensitivity) ? prefs.GetFloat(prefkeys::kAimSensitivity) : levelAimingSensitivity_;
    VirtualInput& in = *services().input;
    const float lookX = in.getAxis("Mouse X"), lookY = in.getAxis("Mouse Y");
    float s = Aim ? mouseSensitvity_aiming : mouseSensitvity;
    // A frame without look input skips the zombie search, as there is nothing to scale.
    if (lookX != 0 || lookY != 0) s *= assistScale();
    const float pitchSign = prefs.GetInt(prefkeys::kInvertY) != 0 ? -1.f : 1.f;
    wantedYRotation += lookX * s;
    // Looking up lowers the pitch: with lookY 2 and s 1.5 it falls by 3, or rises by 3 when
    // inverted.
    wantedCameraXRotation -= lookY * s * pitchSign;
    // Limiting the wanted angle itself keeps input beyond the limit from piling up, so the view
    // answers at once when the player reverses.
    wantedCameraXRotation = clamp(wantedCameraXRotation, bottomAngleView, topAngleView);
    applyFieldOfView();
    if (in.getKeyDown(Key::L)) in.requestCursorLock(true);
    deltaTime += (dt - deltaTime) * 0.1f;
    if (movement_ && movement_->currentSpeed > 1) {
        timer += timeSpeed * dt;
        // The parity of the rounded timer picks the side of the roll: 2.4 rounds to 2 and gives
        // -1, 2.6 rounds to 3 and gives +1. The timer advances only while the speed is above 1.
        int_timer = static_cast<int>(std::lround(timer));
        wantedZ = (int_timer % 2 != 0) ? 1.f : -1.f;
        zRotation = lerp(zRotation, wantedZ, dt * timerToRotateZ);
    }
}

void MouseLookScript::fixedUpdate() {
    const float dt = scene().time().deltaTime;
    // The yaw is never wrapped, so going from 350 to 370 eases through 20 degrees and not back
    // through 340. The velocity members carry the smoothing from one call to the next.
    currentYRotation = smoothDamp(currentYRotation, wantedYRotation, rotationYVelocity, yRotationSpeed, dt);
    currentCameraXRotation = smoothDamp(currentCameraXRotation, wantedCameraXRotation, cameraXVelocity, xCameraSpeed, dt);
    if (!weapon) weapon = scene().findWithTag("Weapon");
    transform().setRotation(Quat::fromEuler(0, currentYRotation, 0));
    if (myCamera) myCamera->transform().localRotation = Quat::fromEuler(currentCameraXRotation, 0, zRotation);
}

} // namespace grim
