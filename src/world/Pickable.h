#pragma once
// Marks a loose physics object (a crate, a can) that the player can pick up, carry, set down and throw
// (GrabObject looks for it on the object its grab ray hits).
#include "platform/Component.h"

namespace grim {

class Pickable : public Component {
    GRIM_COMPONENT(Pickable, Component)
};

} // namespace grim
