#pragma once
// Moves the player's physics body from the stick: caps the horizontal speed at the walking or running limit,
// brakes on the ground, jumps, crouches and plays the footstep loops. Firearms read maxSpeed, walkingSpeed,
// runningSpeed and currentSpeed to tell walking from running.
#include "platform/Component.h"
#include "platform/Math.h"

namespace grim {

class Rigidbody;
class MobileInput;
class AudioSource;
class Character;

class PlayerMovementScript : public Component {
    GRIM_COMPONENT(PlayerMovementScript, Component)
public:
    ComponentRef<Rigidbody> rb;   // found on this object when it comes to life
    ComponentRef<Character> character; // found likewise; its agility scales the speed caps
    float currentSpeed = 0;       // length of the body's velocity, every frame
    float jumpForce = 500;
    Vec3 cameraPosition;          // recoil offset written by the drawn firearm
    bool m_Jump = false;          // not used
    ComponentRef<MobileInput> input; // found at start on the object tagged "Joystick"
    Vec3 slowdownV;               // velocity state of the ground braking
    Vec2 horizontalMovement;      // horizontal velocity (x, z) after the cap
    int maxSpeed = 0;             // the current cap: walkingSpeed or runningSpeed
    int walkingSpeed = 0;
    int runningSpeed = 0;
    float deaccelerationSpeed = 15; // smoothing time of the braking; 0.5 while the stick is held, else 0.1
    float accelerationSpeed = 50000;
    bool grounded = false;
    AssetRef myBloodEffect;       // not used
    ComponentRef<AudioSource> jumpSound, hitSound, walkSound, runSound;

    // A contact normal the player stands on: its x and y within 60 degrees of straight up. The z part is
    // left out, so a wall facing along z reads as floor.
    static bool walkableNormal(Vec3 normal);

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onCollisionStay(const Collision& collision) override;
    void onCollisionExit(const Collision& collision) override;

private:
    void movementStep(float dt);
    void jumpStep();
    void crouchStep(float dt);
    void footstepStep();
    float stickHorizontal() const;
    float stickVertical() const;
};

} // namespace grim
