#pragma once
// The simplest enemy: it is removed once its hit points are spent. The spread gun's rays lower `hp`, which
// it scales to the chosen difficulty when it comes to life.
#include "platform/Component.h"

namespace grim {

class Enemy : public Component {
    GRIM_COMPONENT(Enemy, Component)
public:
    float hp = 0;

protected:
    void awake() override;
    void update() override;
};

} // namespace grim
