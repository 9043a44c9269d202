#pragma once
// Turns the player about the vertical axis and pitches the camera from the look axes, easing both angles;
// adds a small head roll while the player moves. Firearms write Aim, the wanted angles (recoil) and the
// not-aiming sensitivity. The sensitivity is the stored "MouseSmoothing", read anew every frame.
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
    float mouseSensitvity_aiming = 0.2f;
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

protected:
    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;

private:
    float storedSensitivity() const;
    ComponentRef<PlayerMovementScript> movement_;
};

} // namespace grim
