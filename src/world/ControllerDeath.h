#pragma once
// Watches for the player's death: once the stored "HP" is 0 or below, it opens the end panel with its
// failure caption and the level number every frame.
#include <string>

#include "platform/Component.h"
#include "world/StoredHitPoints.h"

namespace grim {

class Text;

class ControllerDeath : public Component {
    GRIM_COMPONENT(ControllerDeath, Component)
public:
    ObjectRef textFaled;         // the end panel's failure caption
    ComponentRef<Text> LevelNum; // the level-number caption
    std::string LevelN;          // the level number text it shows
    ObjectRef FinishPanel;       // the end panel

protected:
    void update() override;

private:
    StoredHitPoints hitPoints_;
};

} // namespace grim
