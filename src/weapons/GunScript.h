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
// Handling side (GunHandling, shared with the flare gun): the firearm follows the camera with recoil
// offsets, lags and leans into turns, kicks the view on each shot, toggles between hip and aim (position
// and both cameras' zoom; here also the rifle's scope), and draws the four-mark crosshair that spreads
// while moving and after shots.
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
#include "weapons/GunHandling.h"
#include "weapons/GunKind.h"

namespace grim {

class HitMarker;

class Animator;
class AudioSource;
class Camera;
class MouseLookScript;
class PlayerMovementScript;
class Rigidbody;
class Text;
struct RaycastHit;

class GunScript : public GunHandling {
    GRIM_COMPONENT(GunScript, GunHandling)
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

    // ---- the rifle's scope: level data (the other handling fields are GunHandling's) ---------------------
    ObjectRef Score;               // the rifle's scope overlay
    std::vector<ObjectRef> close;  // hidden while the rifle aims through its scope

protected:
    void awake() override;
    void onFirstEnable() override;
    void update() override;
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

    // ---- the scope -----------------------------------------------------------------------------------------
    void onHipFrame() override { OnUnscoped(); }
    void onAimFrame() override;
    void OnUnscoped();
    Routine OnScoped();

    // ---- state --------------------------------------------------------------------------------------------
    float waitTillNextFire = 0; // a shot is allowed at 0 or less
    ComponentRef<AudioSource> audioSource;
    ComponentRef<Text> txtBullets;
    ComponentRef<HitMarker> hitMarker_;   // the display's mark for a hit on a zombie; may be none
    std::optional<ProtectedPrefs> store_; // kept, so its memory of the hashed keys lasts
    bool closeHiddenByScope_ = false;     // the scope hid `close`; taking it off shows them again

};

} // namespace grim
