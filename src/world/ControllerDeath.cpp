/*
 * Watches the hit points and puts up the failure screen once they reach 0. The panel and captions
 * are set again on every frame from then on, while the display's death sequence is started at most
 * once.
 */
#include "world/ControllerDeath.h"

#include "platform/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/CanvasManager.h"
#include "ui/Wording.h"

namespace grim {

GRIM_REGISTER(ControllerDeath) {
    t.field("textFaled", &ControllerDeath::textFaled, "the end panel's failure caption");
    t.field("LevelNum", &ControllerDeath::LevelNum, "the level-number caption");
    t.field("LevelN", &ControllerDeath::LevelN, "the level number text to show");
    t.field("FinishPanel", &ControllerDeath::FinishPanel, "the end panel");
    t.field("display", &ControllerDeath::display, "the heads-up display whose death sequence runs at death");
}

void ControllerDeath::update() {
    if (hitPoints_.read(*this) > 0) return;
    if (FinishPanel) FinishPanel->setActive(true);
    if (textFaled) textFaled->setActive(true);
    if (LevelNum) LevelNum->text = Wording(services()).words(LevelN);
    if (display && !deathSequenceRun_) display->HideUI();
    // Set even when there is no display, so one assigned after this frame does not start the
    // sequence.
    deathSequenceRun_ = true;
}

} // namespace grim
