#pragma once
// The simplest enemy: it is removed once its hit points are spent. The spread gun's rays lower `hp`.
#include "platform/Component.h"

namespace grim {

class Enemy : public Component {
    GRIM_COMPONENT(Enemy, Component)
public:
    float hp = 0;

protected:
    void update() override;
};

} // namespace grim
