#pragma once
// The player's hub. Its vital side: hit points mirrored every frame into the protected "HP" entry (the only
// way the rest of the level learns the player died), damage from zombie strikes, blasts and the "damage"
// message, the red damage overlay, the death sequence, the reaction to the finish panel, and which weapon
// object is shown from the stored "Weapons" slot.
//
// The inventory side (item events, using and dragging items, containers, item saving) is added with the
// inventory; its fields are not here yet.
#include <optional>
#include <string>
#include <vector>

#include "core/ProtectedPrefs.h"
#include "platform/Component.h"
#include "platform/physics/OverlapCounter.h"
#include "platform/Math.h"

namespace grim {

class ControllerTime;
class Image;
class Text;
class AudioSource;

class Character : public Component {
    GRIM_COMPONENT(Character, Component)
public:
    // Hit points a strike of a zombie's "Ydar" volume, and the "damage" message, take away.
    static constexpr int kStrikeDamage = 13;
    static constexpr int kMessageDamage = 60;
    static constexpr int kWeaponsHidden = 20; // the "Weapons" value stored when the held weapon is dropped

    ComponentRef<ControllerTime> ContrTime; // the level's pause-and-panel controller
    std::vector<ObjectRef> UiClosedPause;    // interface hidden at death and at the finish
    ComponentRef<Image> damag;               // the full-screen damage overlay
    float a2 = 0;                            // overlay alpha: recent damage; kept within 0..5
    float r = 0, g = 0, b = 0;               // overlay colour, taken from the image at start
    int HP = 50;                             // replaced from the store at start
    ComponentRef<Text> txtHP;
    AssetRef healtGol;                       // spawned where the player dies
    ObjectRef TurnLook;                      // the look control
    ComponentRef<Text> TextWarn;             // the one-line warning text
    ObjectRef FinishPanel;
    ObjectRef Invent, InvButton;             // the inventory window and its button
    std::vector<ObjectRef> weapons;          // at least 14: entries 0..13 follow the slot table
    int a = 0;                               // the slot value last read from "Weapons"
    ComponentRef<AudioSource> audioSource;   // found on the player at start

    // The "damage" message, and blasts that reach the player.
    void damage();
    // Shows the weapon object of the stored "Weapons" slot (13 → entry 0, 1..12 → itself, 14 → entry 13,
    // 20 → none at all, anything else → none of 0..13).
    void Weapons();
    void AdjustColor();
    void DestroyTex();
    // Called by buffs when they start and end; nothing to recompute yet.
    void UpdateStatValues() {}

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    void onDisable() override;

private:
    // Strike volumes now inside the player, counted per entry: a strike that reaches both the body and
    // the trigger volume hurts once. A volume that is switched off, hidden or removed leaves with an exit
    // like one that moves away.
    OverlapCounter strikesInside_;
    void die();
    void hideForPanels();
    // The protected store, kept so its memory of the hashed keys lasts: "HP" is written every frame.
    ProtectedPrefs& store();
    std::optional<ProtectedPrefs> store_;
    bool dead_ = false;
};

} // namespace grim
