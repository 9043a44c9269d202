#pragma once
// The axe, drawn like a weapon (tag "Axe"). Every frame it writes "0/0" into the ammunition read-out, shows
// the fixed sight, picks the hands' run or idle animation from the movement controller, and on a press of
// "Fire1" while it is not already swinging starts a swing.
//
// A swing plays `Swing`, casts one ray `distanse` long from the main camera (past the player's own body)
// and applies the hit rules, each on its own and in this order: a hit zone takes Hit(whole-number damage
// times the player's strength factor) with blood and a flesh sound; level geometry ("LevelPart") sounds
// `Ydars`; an explosive ("Expoz") sounds `Ydars` and gets "damage"; a physics body is pushed along the
// reversed surface normal and sounds `Ydars`. Then 0.2 s of recovery before the next swing can start.
// Drawing the axe again clears a swing that was cut short by hiding it.
#include "platform/Component.h"

namespace grim {

class Animator;
class AudioSource;
class Camera;
class Character;
class PlayerMovementScript;
class Text;

class AxeScript : public Component {
    GRIM_COMPONENT(AxeScript, Component)
  public:
    static constexpr float kRecovery = 0.2f; // seconds after a swing before the next can start
    static constexpr char kFleshHit[] = "sounds/flesh_hit";

    int minDamage = 0, maxDamage = 0; // a hit does a whole number from minDamage to maxDamage - 1
    float Force = 10;                 // push on a hit physics body
    float distanse = 0;               // reach of the swing ray
    bool isSwinging = false;          // from the start of a swing until its recovery ends
    AssetRef Swing;                   // played at the start of every swing
    AssetRef Ydars;                   // impact on level geometry, explosives and bodies
    AssetRef bloodEffect;             // template spawned on a hit zone
    ObjectRef prizel;                 // the fixed sight of the heads-up display
    ComponentRef<PlayerMovementScript> pms;

    // The damage of one hit before the strength factor: a whole number from minDamage up to maxDamage - 1
    // (minDamage when the range is empty).
    int rollDamage();

  protected:
    void awake() override;
    void onEnable() override;
    void update() override;

  private:
    Routine SwingWeapon();
    void strike();
    void playOnce(const AssetRef& clip);

    ComponentRef<Camera> cameraComponent;
    ComponentRef<Text> txtBullets;
    ComponentRef<AudioSource> audioSource;
    ComponentRef<Animator> animator;
    ComponentRef<Character> character; // the player's, for the strength factor
};

} // namespace grim
