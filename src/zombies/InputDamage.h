#pragma once
// A hit zone: one on each body-part collider of a zombie driven by AI. Weapons and blasts call Hit with
// their damage; the zone passes it on to its owner scaled by the zone's factor (a head counts more than
// an arm), and an owner that survives the hit turns on the player.
#include "platform/Component.h"

namespace grim {

class AI;

class InputDamage : public Component {
    GRIM_COMPONENT(InputDamage, Component)
public:
    ComponentRef<AI> ai; // the owner that takes the damage
    int multipler = 0;   // damage factor of this zone

    // Lowers the owner's HP by multipler × amount; an owner still above 0 becomes aware of the player. Hits
    // on a corpse keep lowering HP and do nothing else.
    void Hit(float amount);

protected:
    // Fire touching the zone is passed to the owner's fire hook.
    void onTriggerEnter(Collider& other) override;
};

} // namespace grim
