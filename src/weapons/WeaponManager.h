#pragma once
// The two-slot weapon carrier. Of `weaponsInGame` (indexed by weapon number; 0 is the empty hands) the
// player carries two, in slots 0 and 1, and draws one: "Up1" draws slot 0, "Down1" slot 1 (neither
// cycles). A switch ("DeselectWeapon", a routine) hides both at once, draws the slot chosen by then
// `switchWeaponTime` later and accepts the next switch or take after as long again.
//
// Looking at a weapon lying in the world (a `WeaponIndex` on `layerMaskWeapon`, within `dis` along this
// object's forward axis from its parent's position) offers "Take <name>" on `ButtonVzat`; "Vzat" then
// throws the drawn weapon's world model out at `dropPosition` and the taken weapon goes into the drawn
// slot. Looking at an "Ammo" box (`Pickup`, on `layerMaskAmmo`) with a firearm in the drawn slot, "Vzat"
// adds its Magazines to that firearm's reserve; a Health box is not this carrier's and stays where it is.
//
// The lists are checked when it starts: `worldModels` must be as long as `weaponsInGame` and the start
// numbers must name entries; what is wrong is logged and a bad number is taken as 0. Hits that carry no
// `WeaponIndex` (or no `Pickup`) are ignored. `EnterWater` hides the weapons and stops a switch under way,
// so nothing is drawn in the water until `ExitWater`.
#include <array>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/render/LayerSet.h"

namespace grim {

class AudioSource;

class WeaponManager : public Component {
    GRIM_COMPONENT(WeaponManager, Component)
  public:
    static constexpr char kSwitchRoutine[] = "DeselectWeapon";
    static constexpr float kPickupVolume = 0.3f;

    std::vector<ObjectRef> weaponsInGame;       // by weapon number
    std::vector<AssetRef> worldModels;          // by weapon number: what is thrown out when it is dropped
    int selectWepSlot1 = 0, selectWepSlot2 = 0; // weapon numbers carried at level start
    int weaponToSelect = 0;                     // the slot drawn or being drawn
    int weaponToDrop = 0;                       // weapon number of the drawn weapon
    int setElement = 0;                         // weapon number of the weapon last looked at
    bool canSwitch = true;
    float switchWeaponTime = 0.25f; // seconds of each half of a switch
    float dis = 3;                  // reach of the look rays
    LayerSet layerMaskWeapon{0}, layerMaskAmmo{0};
    ObjectRef ButtonVzat; // the use prompt
    ObjectRef dropPosition;
    AssetRef pickupSound;
    ComponentRef<AudioSource> aSource;

    void SelectWeapon(int slot);
    // Draws weapon `number` taken from the bag: the slot that carries it, or else the drawn slot, in place
    // of what it carried (nothing is thrown out: the bag still has what it gave). False while a switch is
    // under way or in the water, or for a number that names no weapon.
    bool DrawWeapon(int number);
    void DropWeapon(int number);
    void EnterWater();
    void ExitWater();

    // Weapon number carried in a slot (0 or 1).
    int carried(int slot) const { return slotNumbers_[slot & 1]; }
    GameObject* carriedObject(int slot) const { return weaponsInUse_[slot & 1].get(); }
    bool inWater() const { return inWater_; }

  protected:
    void start() override;
    void update() override;

  private:
    Routine DeselectWeapon();
    void startSwitch();
    void hideCarried();
    void lookAtWeapons(bool take);
    void lookAtAmmo(bool take);
    GameObject* weaponObject(int number) const;
    int validNumber(int number, const char* what) const;
    Vec3 rayOrigin() const;

    std::array<ObjectRef, 2> weaponsInUse_;
    std::array<int, 2> slotNumbers_{};
    bool inWater_ = false;
};

} // namespace grim
