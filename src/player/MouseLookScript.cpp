#include "player/MouseLookScript.h"

#include <cmath>

#include "core/PrefKeys.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/input/VirtualInput.h"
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
}

void MouseLookScript::awake() {
    myCamera = scene().findWithTag("MainCamera");
    movement_ = getComponent<PlayerMovementScript>();
    if (!myCamera) scene().log().error("MouseLookScript on " + gameObject().path() + ": no object tagged \"MainCamera\"");
}

float MouseLookScript::storedSensitivity() const {
    // Never chosen on the options panel: 0, and the view does not turn.
    return services().prefs->GetFloat(prefkeys::kMouseSmoothing);
}

void MouseLookScript::start() { mouseSensitvity = storedSensitivity(); }

void MouseLookScript::update() {
    const float dt = scene().time().deltaTime;
    mouseSensitvity = storedSensitivity();
    VirtualInput& in = *services().input;
    const float s = Aim ? mouseSensitvity_aiming : mouseSensitvity;
    wantedYRotation += in.getAxis("Mouse X") * s;
    wantedCameraXRotation -= in.getAxis("Mouse Y") * s;
    wantedCameraXRotation = clamp(wantedCameraXRotation, bottomAngleView, topAngleView);
    if (in.getKeyDown(Key::L)) in.requestCursorLock(true);
    deltaTime += (dt - deltaTime) * 0.1f;
    if (movement_ && movement_->currentSpeed > 1) {
        timer += timeSpeed * dt;
        int_timer = static_cast<int>(std::lround(timer));
        wantedZ = (int_timer % 2 != 0) ? 1.f : -1.f;
        zRotation = lerp(zRotation, wantedZ, dt * timerToRotateZ);
    }
}

void MouseLookScript::fixedUpdate() {
    const float dt = scene().time().deltaTime;
    currentYRotation = smoothDamp(currentYRotation, wantedYRotation, rotationYVelocity, yRotationSpeed, dt);
    currentCameraXRotation = smoothDamp(currentCameraXRotation, wantedCameraXRotation, cameraXVelocity, xCameraSpeed, dt);
    if (!weapon) weapon = scene().findWithTag("Weapon");
    transform().setRotation(Quat::fromEuler(0, currentYRotation, 0));
    if (myCamera) myCamera->transform().localRotation = Quat::fromEuler(currentCameraXRotation, 0, zRotation);
}

} // namespace grim
