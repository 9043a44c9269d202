#pragma once
// Turns the player about the vertical axis and pitches the camera from the look axes, easing both angles;
// adds a small head roll while the player moves. Firearms write Aim, the wanted angles (recoil) and the
// not-aiming sensitivity. The look settings are read from the store anew every frame: the sensitivity
// "MouseSmoothing", the aimed one "AimSensitivity" (the hip one when never set), "InvertY", "AimAssist"
// (on when never set: controller or touch look turns slower while a living zombie sits near the centre of
// the view; never for the mouse) and "FieldOfView" (60 to 100 degrees, the main camera's own when never
// set; firearms keep their aim zoom's ratio to it).
#include "platform/Component.h"
#include "platform/Math.h"

namespace grim {

class PlayerMovementScript;

class MouseLookScript : public Component {
    GRIM_COMPONENT(MouseLookScript, Component)
public:
    ObjectRef myCamera;        // the object tagged "MainCamera", found when it comes to life
    bool Aim = false;
    float timer = 0;
    int int_timer = 0;
    float zRotation = 0;
    float wantedZ = 0;
    float timeSpeed = 2;
    float timerToRotateZ = 0;
    float mouseSensitvity = 1;
    float mouseSensitvity_notAiming = 1;
    static constexpr float kAimingSensitivity = 0.2f; // the level's own, until the player chooses one
    float mouseSensitvity_aiming = kAimingSensitivity;
    float rotationYVelocity = 0, cameraXVelocity = 0;
    float yRotationSpeed = 0, xCameraSpeed = 0;
    float wantedYRotation = 0, currentYRotation = 0;
    float rotationCamera = 0; // not used
    float wantedCameraXRotation = 0, currentCameraXRotation = 0; // positive looks down
    float topAngleView = 60;
    float bottomAngleView = -45;
    Vec2 velocityGunFollow, gunWeightX, gunWeightY; // not used here
    ObjectRef weapon;         // the drawn weapon, looked up by the tag "Weapon" while missing
    float deltaTime = 0;      // smoothed frame time
    bool showFps = true;      // not used
    float aimAssistSlowdown = 0.5f; // look speed near a zombie with aim assist on (controller, touch)

    static constexpr float kMinFieldOfView = 60, kMaxFieldOfView = 100;
    // The stored field of view (clamped to 60..100), or `levelValue` when never chosen.
    float hipFieldOfView(float levelValue) const;

protected:
    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;

private:
    float storedSensitivity() const;
    // 1, or aimAssistSlowdown while aim assist holds the look.
    float assistScale() const;
    void applyFieldOfView();
    float lastFieldOfView_ = 0; // the stored value last put on the camera (0: none yet)
    float levelAimingSensitivity_ = kAimingSensitivity; // the level data's, kept for "never chosen"
    ComponentRef<PlayerMovementScript> movement_;
};

} // namespace grim
