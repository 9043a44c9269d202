#pragma once
// Watches for the player's death: once the stored "HP" is 0 or below, it opens the end panel with its
// failure caption and the level number every frame, and starts the display's death sequence once (the
// screen darkens behind the panel and the main menu follows, unless the player picks a button first).
#include <string>

#include "platform/Component.h"
#include "world/StoredHitPoints.h"

namespace grim {

class CanvasManager;
class Text;

class ControllerDeath : public Component {
    GRIM_COMPONENT(ControllerDeath, Component)
public:
    ObjectRef textFaled;         // the end panel's failure caption
    ComponentRef<Text> LevelNum; // the level-number caption
    std::string LevelN;          // the level number text it shows
    ObjectRef FinishPanel;       // the end panel
    ComponentRef<CanvasManager> display; // its death sequence runs at death; may be left out

protected:
    void update() override;

private:
    StoredHitPoints hitPoints_;
    bool deathSequenceRun_ = false;
};

} // namespace grim
