#pragma once
// How a hand-held gun sits and moves, shared by the firearms (GunScript) and the flare gun (flaregun): it
// follows the main camera with recoil offsets, lags and leans into turns, kicks the view and the crosshair
// on each shot, toggles between hip and aim (position and both cameras' zoom; the main camera's hip zoom is
// the player's field of view when chosen, the aim zoom keeping its ratio to it) and draws the four-mark
// crosshair that spreads while moving and after shots. The guns call the steps in their own frame order;
// what differs between them (the rifle's scope, the reload holding the hip) they add through the hooks.
//
// Needs the object tagged "Player" with MouseLookScript and PlayerMovementScript and the object tagged
// "SecondCamera" with a Camera; resolveHandling() logs a missing one and the steps that need it are skipped.
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace grim {

class Animator;
class Camera;
class MouseLookScript;
class PlayerMovementScript;
class Rigidbody;

class GunHandling : public Component {
    GRIM_COMPONENT(GunHandling, Component)
  public:
    bool Fire2 = false;  // aim toggle, flipped by each press of "Fire2"
    bool aiming = false; // mirror of the hands animator being in the aim state
    std::string aimingAnimationName = "Player_AImpose";
    Vec3 currentGunPosition;                  // offset from the main camera, in its axes
    Vec3 restPlacePosition, aimPlacePosition; // hip and aim offsets
    float gunAimTime = 0.1f;                  // smoothing time of the offset and both zooms
    float cameraZoomRatio_notAiming = 60, cameraZoomRatio_aiming = 40;
    float secondCameraZoomRatio_notAiming = 60, secondCameraZoomRatio_aiming = 40;
    ObjectRef mainCamera; // the mouse-look controller's camera, found when it comes to life
    float rotationLagTime = 0;
    Vec2 forwardRotationAmount{1, 1}; // lean into turns: pitch (x), yaw (y)
    float recoilAmount_z = 0.5f, recoilAmount_x = 0.5f, recoilAmount_y = 0.5f; // in force, from one set below
    float recoilAmount_z_non = 0.5f, recoilAmount_x_non = 0.5f, recoilAmount_y_non = 0.5f; // from the hip
    float recoilAmount_z_ = 0.5f, recoilAmount_x_ = 0.5f, recoilAmount_y_ = 0.5f;          // while aiming
    float recoilOverTime_z = 0.5f, recoilOverTime_x = 0.5f, recoilOverTime_y = 0.5f;       // return times
    float velocity_z_recoil = 0, velocity_x_recoil = 0, velocity_y_recoil = 0;
    float gunPrecision = 0; // view kick in force
    float gunPrecision_notAiming = 200, gunPrecision_aiming = 100;
    float mouseSensitvity_notAiming = 0; // handed to the look controller every frame
    ObjectRef prizel;                    // the fixed sight of the heads-up display, hidden by firearms
    AssetRef horizontal_crosshair, vertical_crosshair;
    // Crosshair marks: offsets from the screen centre and sizes, in percent of screen width (x) and height
    // (y).
    Vec2 top_pos_crosshair, bottom_pos_crosshair, left_pos_crosshair, right_pos_crosshair;
    Vec2 size_crosshair_vertical{1, 1}, size_crosshair_horizontal{1, 1};
    Vec2 expandValues_crosshair; // current spread: x of width (left, right marks), y of height (top, bottom)

    // The kick of one shot: gun offsets, the view, the crosshair. Called after every shot.
    void RecoilMath();

    // Whether the player walks / runs: the movement controller's speed cap equals its walking / running
    // speed.
    bool playerWalks() const;
    bool playerRuns() const;

  protected:
    GunHandling() = default;

    // Finds the player's look and movement controllers, the main and second cameras; `missing` hears what
    // is not there.
    void resolveHandling(const std::function<void(const std::string&)>& missing);
    void onOverlay() override { DrawCrosshair(); }

    // The steps, in the order the guns call them.
    void handSensitivity();
    // The hands animator's movement parameters: "aiming" (the "Fire2" button held), "maxSpeed", "walkSpeed".
    void setHandsMovement(Animator& hands) const;
    void PositionGun(float dt);
    void CrossHairExpansionWhenWalking(float dt);
    void RotationGun(float dt);
    void mirrorAimState(const Animator* hands);
    // The hip branch when `hip`, else the aim branch; then the "Fire2" toggle.
    void aimingStep(float dt, bool hip);
    void DrawCrosshair();
    // The main camera's field of view at the hip or aiming, after the player's field-of-view choice.
    float mainZoomFor(bool hip) const;

    // What a gun adds to the hip and the aim branch (the rifle's scope); nothing by default.
    virtual void onHipFrame() {}
    virtual void onAimFrame() {}

    ObjectRef secondCam;
    ComponentRef<Camera> secondCamera;
    ComponentRef<Camera> cameraComponent;
    ObjectRef player;
    ComponentRef<Rigidbody> playerBody;
    ComponentRef<MouseLookScript> mouseLook;
    ComponentRef<PlayerMovementScript> movement;

  private:
    Vec3 gunPosVelocity;
    Vec3 velV;
    float cameraZoomVelocity = 0, secondCameraZoomVelocity = 0;
    float gunWeightX = 0, gunWeightY = 0;
    Vec2 velocityGunRotate;
    float rotationLastX = 0, rotationLastY = 0;
    float rotationDeltaX = 0, rotationDeltaY = 0;
    float angularVelocityX = 0, angularVelocityY = 0;
    float currentRecoilZPos = 0, currentRecoilXPos = 0, currentRecoilYPos = 0;
};

// The first object with `tag`, hidden ones too.
GameObject* findTaggedIncludingHidden(const Scene& scene, std::string_view tag);
// The first object named `name`, hidden ones too.
GameObject* findNamedIncludingHidden(const Scene& scene, std::string_view name);

} // namespace grim
