/*
 * Follows the player's colliders through the trigger and tells the weapon carrier when the first
 * enters and the last leaves. inside_ does the counting, while wader_ remembers which carrier was
 * told, so the same one gets ExitWater.
 */
#include "world/WaterVolume.h"

#include "platform/GameObject.h"
#include "platform/physics/Collider.h"
#include "weapons/WeaponManager.h"

namespace grim {

GRIM_REGISTER(WaterVolume) {}

bool WaterVolume::playerInside() const { return static_cast<bool>(wader_); }

WeaponManager* WaterVolume::carrierOf(GameObject& body) {
    return body.getComponentInChildren<WeaponManager>(true);
}

void WaterVolume::onTriggerEnter(Collider& other) {
    GameObject& body = OverlapCounter::bodyOf(other);
    if (!body.compareTag("Player")) return;
    if (!inside_.enter(other)) return; // another collider of a player already inside
    WeaponManager* carrier = carrierOf(body);
    if (!carrier) return;
    wader_ = ComponentRef<WeaponManager>(carrier);
    carrier->EnterWater();
}

void WaterVolume::onTriggerExit(Collider& other) {
    GameObject& body = OverlapCounter::bodyOf(other);
    if (!body.compareTag("Player")) return;
    if (inside_.exit(other)) giveWeaponsBack();
}

// The count is cleared as well, so a volume switched on again starts from nobody inside.
void WaterVolume::onDisable() {
    giveWeaponsBack();
    inside_.clear();
}

void WaterVolume::giveWeaponsBack() {
    WeaponManager* carrier = wader_.get();
    // Forgotten before the call, so leaving the water and then switching the volume off sends
    // ExitWater only once.
    wader_ = {};
    if (carrier) carrier->ExitWater();
}

} // namespace grim
