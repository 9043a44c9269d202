/*
 * Moves a physics body in a fixed order each frame: speed cap, braking and stick push, then jump,
 * crouch, footstep loops and last the run latch. The steps share state: movementStep measures
 * currentSpeed, which footstepStep reads later in the same frame, and the collision callbacks keep
 * grounded, which decides braking, push strength, jumping and footsteps. Because the latch comes
 * last, a change of maxSpeed first reaches the cap and the loops on the following frame.
 */
#include "player/PlayerMovementScript.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/VirtualInput.h"
#include "platform/physics/Rigidbody.h"
#include "player/Character.h"
#include "ui/MobileInput.h"

namespace grim {

GRIM_REGISTER(PlayerMovementScript) {
    t.field("jumpForce", &PlayerMovementScript::jumpForce, "upward push of a jump, in the body's own axes");
    t.field("walkingSpeed", &PlayerMovementScript::walkingSpeed, "speed cap while walking (3 plays the walking loop)");
    t.field("runningSpeed", &PlayerMovementScript::runningSpeed, "speed cap while running (6 plays the running loop)");
    t.field("maxSpeed", &PlayerMovementScript::maxSpeed, "the current cap; set to walkingSpeed at start");
    t.field("deaccelerationSpeed", &PlayerMovementScript::deaccelerationSpeed, "smoothing time of the ground braking");
    t.field("accelerationSpeed", &PlayerMovementScript::accelerationSpeed, "strength of the push from the stick");
    t.field("cameraPosition", &PlayerMovementScript::cameraPosition, "recoil offset written by the firearm");
    t.field("m_Jump", &PlayerMovementScript::m_Jump, "not used");
    t.field("myBloodEffect", &PlayerMovementScript::myBloodEffect, "not used");
    t.field("jumpSound", &PlayerMovementScript::jumpSound);
    t.field("hitSound", &PlayerMovementScript::hitSound, "not played by any step");
    t.field("walkSound", &PlayerMovementScript::walkSound, "walking loop");
    t.field("runSound", &PlayerMovementScript::runSound, "running loop");
    t.field("currentSpeed", &PlayerMovementScript::currentSpeed, "read-out: length of the body's velocity");
    t.field("grounded", &PlayerMovementScript::grounded, "read-out: standing on walkable ground");
    t.field("horizontalMovement", &PlayerMovementScript::horizontalMovement, "read-out: capped horizontal velocity");
    t.field("slowdownV", &PlayerMovementScript::slowdownV, "state of the braking smoothing");
}

void PlayerMovementScript::awake() {
    rb = getComponent<Rigidbody>();
    character = getComponent<Character>();
}

void PlayerMovementScript::start() {
    // The on-screen stick wins when it is found; otherwise stickHorizontal and stickVertical fall
    // back to the input axes on each call.
    if (GameObject* stick = scene().findWithTag("Joystick")) input = stick->getComponent<MobileInput>();
    if (!input)
        scene().log().error("PlayerMovementScript on " + gameObject().path() +
                            ": no object tagged \"Joystick\" with a MobileInput; the keyboard axes move the player");
    if (!rb) scene().log().error("PlayerMovementScript on " + gameObject().path() + ": no Rigidbody on the player");
    // maxSpeed begins at 0, which would cap all horizontal movement away, and the run latch only
    // engages while it equals walkingSpeed.
    maxSpeed = walkingSpeed;
}

float PlayerMovementScript::stickHorizontal() const {
    if (input) return input->Horizontal();
    return services().input->getAxis("Horizontal");
}

float PlayerMovementScript::stickVertical() const {
    if (input) return input->Vertical();
    return services().input->getAxis("Vertical");
}

void PlayerMovementScript::update() {
    // Without a body nothing below runs, not even crouching.
    if (!rb) return;
    const float dt = scene().time().deltaTime;
    movementStep(dt);
    jumpStep();
    crouchStep(dt);
    footstepStep();
    // Run is a latch: pressed while moving, it holds until the player (nearly) stops.
    if (services().input->getButtonDown("Run") && maxSpeed == walkingSpeed && rb->velocity().length() > 1) maxSpeed = runningSpeed;
    // The length includes vertical speed, so a fall faster than 1 keeps the run latched.
    if (rb->velocity().length() < 1) maxSpeed = walkingSpeed;
}

void PlayerMovementScript::movementStep(float dt) {
    const float h = stickHorizontal(), v = stickVertical();
    Vec3 velocity = rb->velocity();
    currentSpeed = velocity.length();
    horizontalMovement = {velocity.x, velocity.z};
    // Agility scales the cap; maxSpeed itself stays the walking or running number firearms compare.
    const float cap = static_cast<float>(maxSpeed) * (character ? character->speedFactor() : 1.f);
    // Scaling both parts by the same factor keeps the direction: velocity (6, 8) has length 10, so
    // a cap of 5 halves it to (3, 4).
    if (horizontalMovement.length() > cap) {
        float len = horizontalMovement.length();
        horizontalMovement = len > 0 ? horizontalMovement * (cap / len) : Vec2{};
    }
    // The vertical speed goes back unchanged, so the cap does not slow jumps or falls.
    rb->setVelocity({horizontalMovement.x, velocity.y, horizontalMovement.y});
    if (grounded) {
        // Braking eases x and z towards zero while y is its own target. slowdownV carries the
        // smoothing state from frame to frame.
        Vec3 now = rb->velocity();
        rb->setVelocity(smoothDamp(now, Vec3{0, now.y, 0}, slowdownV, deaccelerationSpeed, dt));
    }
    // With accelerationSpeed 50000 and a frame of 0.02 s the push is 1000 on the ground and 500 in
    // the air.
    float push = accelerationSpeed * dt * (grounded ? 1.f : 0.5f);
    rb->addRelativeForce({h * push, 0, v * push});
    // Set after the braking above, so it takes effect next frame. The longer time brakes gently
    // while the stick is held, and the shorter one stops the player quickly once it is released.
    deaccelerationSpeed = (h != 0 || v != 0) ? 0.5f : 0.1f;
}

void PlayerMovementScript::jumpStep() {
    if (!services().input->getButtonDown("Jump") || !grounded) return;
    rb->addRelativeForce({0, jumpForce, 0});
    if (jumpSound) jumpSound->play();
    else logOnce(LogLevel::Info, "Missig jump sound.");
    if (walkSound) walkSound->stop();
    if (runSound) runSound->stop();
}

void PlayerMovementScript::crouchStep(float dt) {
    // Eases the height towards 0.6 while the key is held and back to 1 after. A frame of 0.02 s
    // covers 0.3 of the remaining way, so the first crouching frame goes from 1 to 0.88.
    const Vec3 target = services().input->getKey(Key::C) ? Vec3{1, 0.6f, 1} : Vec3{1, 1, 1};
    transform().localScale = lerp(transform().localScale, target, 15 * dt);
}

void PlayerMovementScript::footstepStep() {
    if (!walkSound || !runSound) {
        logOnce(LogLevel::Info, "Missing walk and running sounds.");
        return;
    }
    if (currentSpeed > 1 && grounded) {
        // The loops are keyed to the caps 3 and 6 themselves, whatever walking and running speeds are.
        if (maxSpeed == 6) {
            // Starting a loop only when it is silent keeps it from restarting every frame. Caps
            // other than 6 and 3 leave both loops as they are.
            if (!runSound->isPlaying()) {
                walkSound->stop();
                runSound->play();
            }
        } else if (maxSpeed == 3) {
            if (!walkSound->isPlaying()) {
                walkSound->play();
                runSound->stop();
            }
        }
    } else {
        walkSound->stop();
        runSound->stop();
    }
}

// One walkable contact among several is enough, so touching a wall while standing on the floor
// still counts as grounded. This only ever sets the flag; onCollisionExit clears it.
void PlayerMovementScript::onCollisionStay(const Collision& collision) {
    for (const ContactPoint& c : collision.contacts)
        if (walkableNormal(c.normal)) grounded = true;
}

bool PlayerMovementScript::walkableNormal(Vec3 normal) {
    // The whole normal counts: a wall facing along z is as much a wall as one facing along x (measuring
    // only x and y let a player climb such walls by tapping Jump).
    if (normal.lengthSquared() == 0) return false;
    // A slope of 45 degrees passes, a wall at 90 fails, and exactly 60 is already too steep.
    return angleBetween(normal, Vec3::up()) < 60.f;
}

// Ending any contact clears the flag; if a walkable one remains, the next onCollisionStay sets it
// again.
void PlayerMovementScript::onCollisionExit(const Collision&) { grounded = false; }

} // namespace grim
