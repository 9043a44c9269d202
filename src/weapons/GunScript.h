#pragma once
// A firearm the player holds: automatic guns, the shotgun, the scoped rifle. Only the drawn one is active
// (tagged "Weapon"); the weapon slot hides the others.
//
// Firing side: the fire-rate timer, press-or-hold firing while walking, the hitscan ray from the second
// camera and what a hit does (bullet hole and sparks on level geometry, damage and blood on a hit zone,
// "damage" to crates and explosives, a push to loose bodies), the shotgun's extra pellets, the two
// ammunition counters kept in the protected store (read once when first enabled, written every frame),
// the magazine and the shell-by-shell reloads, and the "reserve/magazine" read-out.
//
// Handling side: the firearm follows the camera with recoil offsets, lags and leans into turns, kicks the
// view on each shot, toggles between hip and aim (position and both cameras' zoom, the rifle's scope),
// and draws the four-mark crosshair that spreads while moving and after shots.
//
// Per frame, in this order: store the counters, the read-out, the hands animator (reload state, its
// parameters, the "Reload" button), the look sensitivity, placing the firearm, firing, the crosshair
// spread, sway, the aim-state mirror, aiming and zoom. The reloads and the scope are routines
// ("Reload_Animation", "Reload_AnimationDrop", "OnScoped") and end when the firearm is hidden.
//
// Needs, in every level that holds a firearm: the object named "Ammo" with a Text, the object tagged
// "Player" with MouseLookScript and PlayerMovementScript, the object tagged "SecondCamera" with a
// Camera, and on each firearm a hands animator. A missing one is logged when the firearm comes to life
// and the steps that need it are skipped.
#include <optional>
#include <string>
#include <vector>

#include "core/ProtectedPrefs.h"
#include "platform/Component.h"
#include "platform/Layers.h"
#include "platform/Math.h"
#include "weapons/GunKind.h"

namespace grim {

class Animator;
class AudioSource;
class Camera;
class MouseLookScript;
class PlayerMovementScript;
class Rigidbody;
class Text;
struct RaycastHit;

class GunScript : public Component {
    GRIM_COMPONENT(GunScript, Component)
public:
    // ---- firing: level data ------------------------------------------------------------------------------
    FireMode currentStyle = FireMode::nonautomatic;
    GunKind gunvid = GunKind::automat;
    int id = 0;                         // ammunition type: selects the reserve key
    int idPatonInWeapon = 0;            // the firearm's weapon slot: selects the magazine key
    int bulletsIHave = 0;               // reserve, outside the firearm (pick-ups and purchases add to it)
    int bulletsInTheGun = 0;            // magazine
    int amountOfBulletsPerLoad = 0;     // magazine capacity of the magazine reload
    int amountOfBulletsPerLoadDrop = 1; // magazine capacity of the shell-by-shell reload
    int pelletCount = 0;                // extra pellet rays per shotgun shot
    float spreaAngle = 0;               // largest deviation of a pellet from the aim, degrees
    std::vector<Quat> pellets;          // scratch: one random orientation per pellet, sized when it comes to life
    float minDamage = 0, maxDamage = 0; // damage of one hit, drawn with both ends included
    float roundsPerSecond = 0;
    float maxDistance = 1000000;        // ray length
    LayerMask ignoreLayer = 0;          // layers the rays pass through
    float impactForce = 10;             // push on a hit physics body
    float floatInfrontOfWall = 0;       // bullet hole offset along the surface normal
    AssetRef decalHitWall;              // templates: bullet hole, sparks, blood, muzzle flash
    AssetRef iskraEffect;
    AssetRef bloodEffect;
    AssetRef muzzelFlash2;
    AssetRef Fires;                     // shot sound; empty fires silently
    AssetRef Empty;                     // dry click
    ComponentRef<AudioSource> reloadSound_source;
    float reloadChangeBulletsTime = 0, reloadsecond = 0; // the magazine reload lasts their difference
    ComponentRef<Animator> handsAnimator;
    std::string reloadAnimationName = "Player_Reload";
    bool reloading = false; // mirror of the hands animator being in the reload state, read every frame

    // ---- handling: level data ----------------------------------------------------------------------------
    bool Fire2 = false; // aim toggle, flipped by each press of "Fire2"
    bool aiming = false; // mirror of the hands animator being in the aim state
    std::string aimingAnimationName = "Player_AImpose";
    Vec3 currentGunPosition;                       // offset from the main camera, in its axes
    Vec3 restPlacePosition, aimPlacePosition;      // hip and aim offsets
    float gunAimTime = 0.1f;                       // smoothing time of the offset and both zooms
    float cameraZoomRatio_notAiming = 60, cameraZoomRatio_aiming = 40;
    float secondCameraZoomRatio_notAiming = 60, secondCameraZoomRatio_aiming = 40;
    ObjectRef mainCamera; // the mouse-look controller's camera, found when it comes to life
    float rotationLagTime = 0;
    Vec2 forwardRotationAmount{1, 1}; // lean into turns: pitch (x), yaw (y)
    float recoilAmount_z = 0.5f, recoilAmount_x = 0.5f, recoilAmount_y = 0.5f; // in force, from one set below
    float recoilAmount_z_non = 0.5f, recoilAmount_x_non = 0.5f, recoilAmount_y_non = 0.5f; // from the hip
    float recoilAmount_z_ = 0.5f, recoilAmount_x_ = 0.5f, recoilAmount_y_ = 0.5f;          // while aiming
    float recoilOverTime_z = 0.5f, recoilOverTime_x = 0.5f, recoilOverTime_y = 0.5f;      // return times
    float velocity_z_recoil = 0, velocity_x_recoil = 0, velocity_y_recoil = 0;
    float gunPrecision = 0; // view kick in force
    float gunPrecision_notAiming = 200, gunPrecision_aiming = 100;
    float mouseSensitvity_notAiming = 0; // handed to the look controller every frame
    ObjectRef Score;               // the rifle's scope overlay
    std::vector<ObjectRef> close;  // hidden while the rifle aims through its scope
    ObjectRef prizel;              // the fixed sight of the heads-up display, hidden by firearms
    AssetRef horizontal_crosshair, vertical_crosshair;
    // Crosshair marks: offsets from the screen centre and sizes, in percent of screen width (x) and height (y).
    Vec2 top_pos_crosshair, bottom_pos_crosshair, left_pos_crosshair, right_pos_crosshair;
    Vec2 size_crosshair_vertical{1, 1}, size_crosshair_horizontal{1, 1};
    Vec2 expandValues_crosshair; // current spread: x of width (left, right marks), y of height (top, bottom)

    // The kick of one shot: firearm offsets, the view, the crosshair. Called after every shot's rays.
    void RecoilMath();

    // Whether the player walks / runs: the movement controller's speed cap equals its walking / running speed.
    bool playerWalks() const;
    bool playerRuns() const;

protected:
    void awake() override;
    void onFirstEnable() override;
    void update() override;
    void onOverlay() override;
    void onDisable() override;

private:
    // ---- firing -------------------------------------------------------------------------------------------
    void PatronGet();
    void PatronSet();
    void showAmmo();
    void animationStep();
    void Shooting();
    void ShootMethod();
    void castPellets();
    // `pellet` hits test "Expoz" before the crate; the main ray the other way round.
    void applyHit(const RaycastHit& hit, bool pellet);
    void spawn(const AssetRef& effect, Vec3 position, Quat rotation, GameObject* parent = nullptr);
    void startReload();
    Routine Reload_Animation();
    Routine Reload_AnimationDrop();
    void setAnimatorBool(const char* name, bool value);

    // ---- handling -----------------------------------------------------------------------------------------
    void PositionGun(float dt);
    void CrossHairExpansionWhenWalking(float dt);
    void RotationGun(float dt);
    void mirrorAimState();
    void aimingStep(float dt);
    void OnUnscoped();
    Routine OnScoped();
    void DrawCrosshair();

    // ---- state --------------------------------------------------------------------------------------------
    float waitTillNextFire = 0; // a shot is allowed at 0 or less
    ComponentRef<AudioSource> audioSource;
    ComponentRef<Text> txtBullets;
    ObjectRef secondCam;
    ComponentRef<Camera> secondCamera;
    ComponentRef<Camera> cameraComponent;
    ObjectRef player;
    ComponentRef<Rigidbody> playerBody;
    ComponentRef<MouseLookScript> mouseLook;
    ComponentRef<PlayerMovementScript> movement;
    Vec3 gunPosVelocity;
    Vec3 velV;
    float cameraZoomVelocity = 0, secondCameraZoomVelocity = 0;
    float gunWeightX = 0, gunWeightY = 0;
    Vec2 velocityGunRotate;
    float rotationLastX = 0, rotationLastY = 0;
    float rotationDeltaX = 0, rotationDeltaY = 0;
    float angularVelocityX = 0, angularVelocityY = 0;
    float currentRecoilZPos = 0, currentRecoilXPos = 0, currentRecoilYPos = 0;
    std::optional<ProtectedPrefs> store_; // kept, so its memory of the hashed keys lasts
    bool closeHiddenByScope_ = false;     // the scope hid `close`; taking it off shows them again

};

} // namespace grim
