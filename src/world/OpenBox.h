#pragma once
// A breakable box. Each "damage" message (a firearm's hit) costs it 50; at zero it is removed and leaves a
// copy of each of its templates at its place, in order.
#include <vector>

#include "platform/Component.h"

namespace grim {

class OpenBox : public Component {
    GRIM_COMPONENT(OpenBox, Component)
public:
    static constexpr float kMessageDamage = 50;

    float maxHealth = 100;      // the current health, whatever the name says
    std::vector<AssetRef> Item; // templates left behind

    // The "damage" message.
    void damage() { maxHealth -= kMessageDamage; }

protected:
    void update() override;

private:
    bool broken_ = false;
};

} // namespace grim
