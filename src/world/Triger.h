#pragma once
// A marker that level data may put on a trigger volume. It reacts to nothing.
#include "platform/Component.h"

namespace grim {

class Triger : public Component {
    GRIM_COMPONENT(Triger, Component)
};

} // namespace grim
