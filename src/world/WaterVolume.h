#pragma once
// A stretch of water the player wades through: a trigger volume that has the player's weapon carrier put
// its weapons away (WeaponManager::EnterWater) when the player walks in and draw them again (ExitWater)
// when the player walks out. The player counts once however many of its colliders are inside. A volume
// switched off or removed with the player inside gives the weapons back, so they are never lost.
//
// Limits: volumes should not overlap; leaving one of two overlapping volumes gives the weapons back while
// the player still stands in the other.
#include "platform/Component.h"
#include "platform/physics/OverlapCounter.h"

namespace grim {

class WeaponManager;

class WaterVolume : public Component {
    GRIM_COMPONENT(WaterVolume, Component)
public:
    // Whether the player stands in this volume now.
    bool playerInside() const;

protected:
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    void onDisable() override;

private:
    static WeaponManager* carrierOf(GameObject& body);
    void giveWeaponsBack();

    OverlapCounter inside_;
    ComponentRef<WeaponManager> wader_; // the carrier of the player in the water
};

} // namespace grim
