/*
 * Runs the axe from input to impact: update() turns a press into the SwingWeapon routine, which
 * strikes at once and then waits out the recovery. The isSwinging flag ties the two together,
 * raised by update() and lowered by the routine or by onEnable(). The objects found in awake() may
 * be absent, and the step that needs an absent one is skipped or uses a plain fallback.
 */
#include "weapons/AxeScript.h"

#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/VirtualInput.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "player/Character.h"
#include "player/PlayerMovementScript.h"
#include "zombies/InputDamage.h"

namespace grim {

GRIM_REGISTER(AxeScript) {
    t.field("minDamage", &AxeScript::minDamage, "least damage of a hit");
    t.field("maxDamage", &AxeScript::maxDamage, "one more than the most damage of a hit");
    t.field("Force", &AxeScript::Force, "push on a hit physics body");
    t.field("distanse", &AxeScript::distanse, "reach of the swing");
    t.field("isSwinging", &AxeScript::isSwinging, "read-out: a swing or its recovery is under way");
    t.field("Swing", &AxeScript::Swing, "sound at the start of every swing");
    t.field("Ydars", &AxeScript::Ydars, "impact sound on geometry, explosives and bodies");
    t.field("bloodEffect", &AxeScript::bloodEffect, "template spawned on a zombie hit zone");
    t.field("prizel", &AxeScript::prizel, "the fixed sight, shown while the axe is drawn");
    t.field("pms", &AxeScript::pms, "the player's movement controller: run or idle animation");
}

namespace {
constexpr char kSwingRoutine[] = "SwingWeapon";
}

void AxeScript::awake() {
    if (GameObject* cam = scene().findWithTag("MainCamera")) cameraComponent = cam->getComponent<Camera>();
    if (GameObject* ammo = scene().findByName("Ammo")) txtBullets = ammo->getComponent<Text>();
    audioSource = getComponent<AudioSource>();
    animator = gameObject().getComponentInChildren<Animator>(true);
    if (GameObject* player = scene().findWithTag("Player")) character = player->getComponent<Character>();
}

void AxeScript::onEnable() {
    // Hiding the axe ends its swing routine before the recovery clears the flag: drawn again, it is ready.
    isSwinging = false;
}

void AxeScript::update() {
    if (txtBullets) txtBullets->text = "0/0";
    if (prizel) prizel->setActive(true);
    // Running is told by the movement's speed limit being exactly its running speed, not by how
    // fast the player really moves.
    if (animator) animator->setTrigger(pms && pms->maxSpeed == pms->runningSpeed ? "Run" : "Idle");
    // While a panel holds the pointer free, the clicks are the panel's.
    const bool pressed = !scene().screen().pointerFree() && services().input->getButtonDown("Fire1");
    // A press during the swing or its recovery is dropped, not kept for later.
    if (pressed && !isSwinging) {
        isSwinging = true;
        startRoutine(kSwingRoutine, SwingWeapon());
        if (animator) animator->setTrigger("Ydar1");
    }
}

int AxeScript::rollDamage() {
    // The upper end is left out: 20 and 31 give 20 to 30.
    return scene().random().range(minDamage, maxDamage);
}

Routine AxeScript::SwingWeapon() {
    playOnce(Swing);
    // The hit lands before the wait, so kRecovery only spaces the swings and does not delay the
    // damage.
    strike();
    co_await wait(kRecovery);
    isSwinging = false;
}

void AxeScript::strike() {
    // Without a camera the swing still sounds and recovers but can hit nothing.
    if (!cameraComponent) {
        logOnce(LogLevel::Warning,
                "AxeScript on " + gameObject().path() + ": no camera tagged \"MainCamera\"");
        return;
    }
    const Transform& from = cameraComponent->transform();
    // The camera rides inside the player's capsule: the swing looks past the player's own body.
    std::optional<RaycastHit> found =
        character ? services().physics->raycastPast(character->gameObject(), from.position(), from.forward(),
                                                    distanse)
                  : services().physics->raycast(from.position(), from.forward(), distanse);
    if (!found || !found->collider) return;
    const RaycastHit& hit = *found;
    // A collider that belongs to a body stands for the body's object, so the tags and the hit zone
    // below are looked for there and not on the collider's own object.
    GameObject& target = hit.rigidbody ? hit.rigidbody->gameObject() : hit.collider->gameObject();

    if (InputDamage* zone = target.getComponent<InputDamage>()) {
        const float strength = character ? character->meleeDamageFactor() : 1.f;
        // A roll of 25 with a strength factor of 1.2 hits for 30.
        zone->Hit(static_cast<float>(rollDamage()) * strength);
        if (!bloodEffect.empty())
            scene().instantiateTemplate(bloodEffect.id, hit.point,
                                        Quat::lookRotation(hit.normal, Vec3::up()));
        playOnce(AssetRef{kFleshHit});
    }
    // The rules from here on do not exclude each other: an explosive with a physics body plays
    // Ydars twice and is pushed as well.
    if (target.compareTag("LevelPart")) playOnce(Ydars);
    if (target.compareTag("Expoz")) {
        playOnce(Ydars);
        // On an Expoz this only lowers the health; the blast waits for its own update, so the body
        // is still there for the push below.
        target.sendMessage("damage");
    }
    if (hit.rigidbody) {
        // The normal points out of the surface, so its reverse pushes the body away from the
        // swing.
        hit.rigidbody->addForce(-hit.normal * Force, ForceMode::Force);
        playOnce(Ydars);
    }
}

void AxeScript::playOnce(const AssetRef& clip) {
    if (audioSource && !clip.empty()) audioSource->playOneShot(clip);
}

} // namespace grim
