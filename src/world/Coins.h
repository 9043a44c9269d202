#pragma once
// A coin counter of its own, for levels without the interaction ray: it looks along its object's forward
// axis, 3 units far, and takes the coin or uses the finish point there on the press of "Vzat". No prompt
// and no sound; `CoinsText` shows the count every frame.
#include "platform/Component.h"
#include "platform/Layers.h"

namespace grim {

class Text;

class Coins : public Component {
    GRIM_COMPONENT(Coins, Component)
public:
    ObjectRef FinishPanel;     // the end panel opened at the finish point
    LayerMask ignoreLayer = 0; // layers the ray passes through
    ComponentRef<Text> CoinsText;
    int coinsInt = 0;
    float dis = 3; // reach of the ray

protected:
    void update() override;
};

} // namespace grim
