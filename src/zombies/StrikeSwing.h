#pragma once
// Swings a zombie's strike volume while its animator is in the attack state: drawn back at the start of
// each blow, out at full reach in the middle, back at the end. The volume is not part of the posed arms, so
// without the swing a zombie standing in reach would strike once and never again; with it, every blow is a
// new entry into what it hits.
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace grim {

class Animator;

class StrikeSwing : public Component {
    GRIM_COMPONENT(StrikeSwing, Component)
public:
    ComponentRef<Animator> animator;   // the zombie's animator
    std::string attackState = "attack"; // the looping state whose every cycle is one blow
    float drawBack = 0.6f;             // how far the volume is pulled back, along its object's backward axis

protected:
    void start() override;
    void update() override;

private:
    Vec3 rest_; // where the level put the volume: the blow's full reach
};

} // namespace grim
