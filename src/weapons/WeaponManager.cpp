/*
 * Keeps the two carried weapons as paired arrays, objects and their numbers, which must change
 * together. Slot keys, takes and DrawWeapon alter the slots or the chosen slot and then rely on
 * one timed routine, which hides what is carried and calls SelectWeapon to show the result.
 * canSwitch is the shared gate, closed during a switch and in the water. Each frame handles the
 * slot keys first, then the look at weapons, then the look at ammunition.
 */
#include "weapons/WeaponManager.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/VirtualInput.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "weapons/GunScript.h"
#include "weapons/WeaponIndex.h"
#include "world/Pickup.h"
#include "ui/GameTexts.h"

namespace grim {

GRIM_REGISTER(WeaponManager) {
    t.field("weaponsInGame", &WeaponManager::weaponsInGame,
            "every weapon object the player can hold, by number");
    t.field("worldModels", &WeaponManager::worldModels, "templates thrown out when each weapon is dropped");
    t.field("selectWepSlot1", &WeaponManager::selectWepSlot1, "weapon number in slot 0 at level start");
    t.field("selectWepSlot2", &WeaponManager::selectWepSlot2, "weapon number in slot 1 at level start");
    t.field("weaponToSelect", &WeaponManager::weaponToSelect, "read-out: the slot drawn or being drawn");
    t.field("weaponToDrop", &WeaponManager::weaponToDrop, "read-out: weapon number of the drawn weapon");
    t.field("setElement", &WeaponManager::setElement, "read-out: weapon number last looked at");
    t.field("canSwitch", &WeaponManager::canSwitch, "read-out: no switch under way and not in water");
    t.field("switchWeaponTime", &WeaponManager::switchWeaponTime, "seconds of each half of a switch");
    t.field("dis", &WeaponManager::dis, "reach of the look rays");
    t.field("layerMaskWeapon", &WeaponManager::layerMaskWeapon, "layers of weapons lying in the world");
    t.field("layerMaskAmmo", &WeaponManager::layerMaskAmmo, "layers of ammunition boxes");
    t.field("ButtonVzat", &WeaponManager::ButtonVzat,
            "the use prompt, shown while something takeable is looked at");
    t.field("dropPosition", &WeaponManager::dropPosition, "where a dropped weapon is thrown from");
    t.field("pickupSound", &WeaponManager::pickupSound, "played on every take");
    t.field("aSource", &WeaponManager::aSource, "plays the pick-up sound");
    t.method("EnterWater", &WeaponManager::EnterWater);
    t.method("ExitWater", &WeaponManager::ExitWater);
}

namespace {

// Tolerates an unassigned reference, so the weapon list and the slots may hold empty entries.
void setActive(const ObjectRef& object, bool active) {
    if (object) object->setActive(active);
}

} // namespace

// Gives null both for a number outside the list and for an entry left empty, so callers test only
// the pointer.
GameObject* WeaponManager::weaponObject(int number) const {
    if (number < 0 || number >= static_cast<int>(weaponsInGame.size())) return nullptr;
    return weaponsInGame[static_cast<std::size_t>(number)].get();
}

// Checks the range alone; an empty entry inside it passes. With three weapons 0 to 2 pass, while 3
// or -1 is logged and becomes 0.
int WeaponManager::validNumber(int number, const char* what) const {
    if (number >= 0 && number < static_cast<int>(weaponsInGame.size())) return number;
    logOnce(LogLevel::Error, std::string("WeaponManager: ") + what + " " + std::to_string(number) +
                                 " is not a weapon number (0 to " + std::to_string(weaponsInGame.size()) +
                                 " excluded); taken as 0");
    return 0;
}

void WeaponManager::start() {
    // A mismatch does not stop the start: weaponObject and DropWeapon each check the range of the
    // list they use.
    if (worldModels.size() != weaponsInGame.size())
        logOnce(LogLevel::Error, "WeaponManager: worldModels has " + std::to_string(worldModels.size()) +
                                     " entries, weaponsInGame " + std::to_string(weaponsInGame.size()) +
                                     "; the lists must be parallel");
    if (weaponsInGame.empty()) logOnce(LogLevel::Error, "WeaponManager: weaponsInGame is empty");
    for (const ObjectRef& weapon : weaponsInGame)
        setActive(weapon, false);
    slotNumbers_ = {validNumber(selectWepSlot1, "selectWepSlot1"),
                    validNumber(selectWepSlot2, "selectWepSlot2")};
    for (int slot = 0; slot < 2; ++slot)
        weaponsInUse_[slot] = weaponObject(slotNumbers_[slot]);
    weaponToSelect = 0;
    // The first weapon goes through the ordinary switch, so it appears after switchWeaponTime and
    // not at once.
    startSwitch();
}

// The routine is started under a fixed name so that EnterWater can stop it.
void WeaponManager::startSwitch() {
    startRoutine(kSwitchRoutine, DeselectWeapon());
}

void WeaponManager::hideCarried() {
    for (const ObjectRef& weapon : weaponsInUse_)
        setActive(weapon, false);
}

// With the default 0.25 s the weapon appears after 0.25 s and canSwitch returns after 0.5 s. If
// EnterWater stops the routine midway, the last line is not reached and ExitWater reopens the gate
// instead.
Routine WeaponManager::DeselectWeapon() {
    canSwitch = false;
    hideCarried();
    co_await wait(switchWeaponTime);
    SelectWeapon(weaponToSelect); // the slot chosen by now, not when the switch began
    co_await wait(switchWeaponTime);
    canSwitch = true;
}

// Hides nothing itself, so the carried weapons must be hidden beforehand. It also sets
// weaponToDrop, which therefore follows the weapon really drawn; an empty slot gives 0, which
// DropWeapon ignores. A slot other than 1 counts as 0.
void WeaponManager::SelectWeapon(int slot) {
    slot = slot == 1 ? 1 : 0;
    GameObject* weapon = weaponsInUse_[slot].get();
    if (!weapon) {
        weaponToDrop = 0;
        return;
    }
    weapon->setActive(true);
    weapon->sendMessage("DrawWeapon");
    // The marker wins over the slot's number: a weapon in slot number 2 marked 4 is later thrown
    // out as world model 4.
    if (const auto* index = weapon->getComponent<WeaponIndex>()) {
        weaponToDrop = index->setWeapon;
    } else {
        // A weapon without a marker is numbered by its place in the list.
        weaponToDrop = slotNumbers_[slot];
    }
}

bool WeaponManager::DrawWeapon(int number) {
    // Number 0 is refused here, so the empty hands cannot be drawn this way.
    GameObject* weapon = number > 0 ? weaponObject(number) : nullptr;
    if (!weapon || !canSwitch || inWater_) return false;
    if (slotNumbers_[weaponToSelect] == number) return true;
    // 1 - weaponToSelect is the other slot. With weapon 3 in the drawn slot 0 and 5 in slot 1,
    // asking for 3 returns true without a switch, and asking for 5 moves the draw to slot 1.
    if (slotNumbers_[1 - weaponToSelect] == number) {
        weaponToSelect = 1 - weaponToSelect;
    } else {
        weaponsInUse_[weaponToSelect] = weapon;
        slotNumbers_[weaponToSelect] = number;
    }
    startSwitch();
    return true;
}

// Only spawns the world model; the slots and the held object stay as they are, so the caller has
// to replace them.
void WeaponManager::DropWeapon(int number) {
    if (number <= 0) return;
    if (number >= static_cast<int>(worldModels.size()) || worldModels[number].empty()) {
        logOnce(LogLevel::Warning, "WeaponManager: no world model for weapon " + std::to_string(number));
        return;
    }
    // Without a dropPosition the model starts from this object's own place and orientation.
    const GameObject* from = dropPosition ? dropPosition.get() : &gameObject();
    GameObject* thrown = scene().instantiateTemplate(worldModels[number].id, from->transform().position(),
                                                     from->transform().rotation());
    if (!thrown) return;
    if (auto* body = thrown->getComponent<Rigidbody>()) {
        const float k = static_cast<float>(scene().random().range(100, 200));
        // The push is in the model's own axes, so it turns with the orientation the model was
        // spawned in; a model without a Rigidbody gets no push.
        body->addRelativeForce({0, 250, k});
        body->addTorque(gameObject().transform().up() * -40.f);
    }
}

void WeaponManager::EnterWater() {
    // A switch under way would draw its weapon in the water.
    stopRoutine(kSwitchRoutine);
    // The stopped routine can no longer reopen canSwitch, so slot keys, weapon takes and
    // DrawWeapon stay blocked until ExitWater.
    inWater_ = true;
    canSwitch = false;
    hideCarried();
}

// Draws without the routine's waits. If the water interrupted a switch, weaponToSelect already
// names the new slot, and that one is shown.
void WeaponManager::ExitWater() {
    inWater_ = false;
    canSwitch = true;
    SelectWeapon(weaponToSelect);
}

Vec3 WeaponManager::rayOrigin() const {
    const GameObject* parent = gameObject().parent();
    return (parent ? parent : &gameObject())->transform().position();
}

void WeaponManager::update() {
    const VirtualInput& in = *services().input;
    // The slot may be set after startSwitch because the routine reads it only after its first
    // wait. With both keys pressed the slot not drawn wins: in slot 0 the first test fails and
    // Down1 acts, in slot 1 Up1 acts.
    if (in.getButtonDown("Up1") && canSwitch && weaponToSelect != 0) {
        startSwitch();
        weaponToSelect = 0;
    } else if (in.getButtonDown("Down1") && canSwitch && weaponToSelect != 1) {
        startSwitch();
        weaponToSelect = 1;
    }
    // Read once so that both looks answer the same press. Weapons go first, so a box taken in the
    // same frame feeds the weapon just put in the slot.
    const bool take = in.getButtonDown("Vzat");
    lookAtWeapons(take);
    lookAtAmmo(take);
}

void WeaponManager::lookAtWeapons(bool take) {
    const auto hit = services().physics->raycast(rayOrigin(), gameObject().transform().forward(), dis,
                                                 layerMaskWeapon.bits);
    GameObject* lying = hit ? hit->gameObject() : nullptr;
    const auto* index = lying ? lying->getComponent<WeaponIndex>() : nullptr;
    if (!index) return;
    setElement = index->setWeapon;
    GameObject* taken = weaponObject(setElement);
    // Checked before the prompt, so a weapon that could not be held is not offered.
    if (!taken) {
        logOnce(LogLevel::Warning, "WeaponManager: " + lying->name + " has weapon number " +
                                       std::to_string(setElement) + ", which is not in weaponsInGame");
        return;
    }
    if (ButtonVzat) {
        const Wording say(services());
        scene().screen().showPrompt(*ButtonVzat,
                                    say(texts::take, {say.words(index->title.empty() ? taken->name : index->title)}));
    }
    // The prompt also shows during a switch, but the take itself needs the gate open.
    if (!take || !canSwitch) return;
    if (aSource && !pickupSound.empty()) aSource->playOneShot(pickupSound, kPickupVolume);
    // Order matters: weaponToDrop still names the weapon in hand, and the switch starts before the
    // slot is overwritten because hideCarried reaches only what the slots hold. Holding 2 and
    // taking 4 throws out model 2, puts 4 in the slot and draws it after the wait.
    DropWeapon(weaponToDrop);
    startSwitch();
    weaponsInUse_[weaponToSelect] = taken;
    slotNumbers_[weaponToSelect] = setElement;
    scene().destroy(*lying);
}

void WeaponManager::lookAtAmmo(bool take) {
    const auto hit =
        services().physics->raycast(rayOrigin(), gameObject().transform().forward(), dis, layerMaskAmmo.bits);
    GameObject* box = hit ? hit->gameObject() : nullptr;
    if (!box || !box->compareTag("Ammo")) return;
    auto* pickup = box->getComponent<Pickup>();
    // Health and Projectiles boxes are taken by other means; this carrier leaves them alone.
    if (!pickup || pickup->taken() || pickup->pickupType != PickupType::Magazines) return;
    // The firearm is found through the slot, not by being visible, and canSwitch is not asked.
    // Empty hands or a weapon without GunScript get no prompt.
    GameObject* drawn = weaponsInUse_[weaponToSelect].get();
    auto* firearm = drawn ? drawn->getComponent<GunScript>() : nullptr;
    if (!firearm) return;
    if (ButtonVzat) scene().screen().showPrompt(*ButtonVzat, Wording(services())(texts::takeAmmunition));
    if (!take) return;
    firearm->bulletsIHave += pickup->givenAmount();
    if (aSource && !pickupSound.empty()) aSource->playOneShot(pickupSound, kPickupVolume);
    pickup->Take();
}

} // namespace grim
