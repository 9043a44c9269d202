#pragma once
// Receives a code terminal's success messages: "Liga" switches on the light on its object, "rot" turns
// the object to the Euler angles (90, 0, 0). Any other component with a handler of the same name on the
// object gets the message too.
#include "platform/Component.h"

namespace grim {

class CodCerto : public Component {
    GRIM_COMPONENT(CodCerto, Component)
  public:
    void Liga();
    void rot();
};

} // namespace grim
