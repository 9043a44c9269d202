#pragma once
// A staged destructible, such as a machine that can be shot: at half health it switches one set of scene
// objects on (sparks, smoke), at zero it switches another set off (the working parts). It never dies; its
// health keeps falling with further hits and both sets stay as they were switched.
#include <vector>

#include "platform/Component.h"

namespace grim {

class HealthGener : public Component {
    GRIM_COMPONENT(HealthGener, Component)
public:
    static constexpr float kMessageDamage = 20; // health one "damage" message takes away
    static constexpr float kFirstStageAt = 50;

    float maxHealth = 100;               // the current health
    std::vector<ObjectRef> SetActiveObj; // switched on at or below 50
    std::vector<ObjectRef> DestroyObj;   // switched off (not removed) at or below 0

    // The "damage" message.
    void damage() { maxHealth -= kMessageDamage; }

protected:
    void update() override;
};

} // namespace grim
