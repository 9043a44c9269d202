#pragma once
// The empty-handed entry of a weapon list: it takes the messages a drawn or put-away weapon gets and
// does nothing with them.
#include "platform/Component.h"

namespace grim {

class NoWeapon : public Component {
    GRIM_COMPONENT(NoWeapon, Component)
  public:
    void DrawWeapon() {}
    void Deselect() {}
};

} // namespace grim
