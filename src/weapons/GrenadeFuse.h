#pragma once
// The timer of a thrown grenade: `seconds` of game time after it comes to life it sets off the Expoz on
// its object. Hiding the grenade holds the count.
#include "platform/Component.h"

namespace grim {

class GrenadeFuse : public Component {
    GRIM_COMPONENT(GrenadeFuse, Component)
  public:
    float seconds = 3; // from coming to life to the blast
    float elapsed = 0; // read-out

  protected:
    void update() override;
};

} // namespace grim
