#pragma once
// The level's pause-and-panel controller: the level timer, the finish and failure panels and the pause.
// For now only its switch exists, which the player turns off at death and while the finish panel shows;
// the timer and panels come with the level goals.
#include "platform/Component.h"

namespace grim {

class ControllerTime : public Component {
    GRIM_COMPONENT(ControllerTime, Component)
};

} // namespace grim
