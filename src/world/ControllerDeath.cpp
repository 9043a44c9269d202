#include "world/ControllerDeath.h"

#include "platform/GameObject.h"
#include "platform/ui/Text.h"

namespace grim {

GRIM_REGISTER(ControllerDeath) {
    t.field("textFaled", &ControllerDeath::textFaled, "the end panel's failure caption");
    t.field("LevelNum", &ControllerDeath::LevelNum, "the level-number caption");
    t.field("LevelN", &ControllerDeath::LevelN, "the level number text to show");
    t.field("FinishPanel", &ControllerDeath::FinishPanel, "the end panel");
}

void ControllerDeath::update() {
    if (hitPoints_.read(*this) > 0) return;
    if (FinishPanel) FinishPanel->setActive(true);
    if (textFaled) textFaled->setActive(true);
    if (LevelNum) LevelNum->text = LevelN;
}

} // namespace grim
