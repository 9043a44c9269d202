/*
 * Turns a load's raw progress into a bar size and a percentage, both from the same scaled part so
 * they agree; neither depends on the other being set.
 */
#include "progress/SceneLoading.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"

namespace grim {

GRIM_REGISTER(SceneLoading) {
    t.field("loadingIMG", &SceneLoading::loadingIMG,
            "the bar: its handle size runs from 0 to 1 as the scene loads");
    t.field("progressText", &SceneLoading::progressText, "the percentage loaded");
}

void SceneLoading::start() {
    gameObject().setActive(false);
}

std::string SceneLoading::percentText(float part) {
    return std::to_string(static_cast<long long>(std::round(static_cast<double>(part) * 100))) + "%";
}

void SceneLoading::showProgress(float loadProgress) {
    // Progress of 0.9 fills the bar, so 0.45 gives 0.5 and "50%".
    const float part = loadProgress / 0.9f;
    if (loadingIMG) loadingIMG->setSize(part);
    if (progressText) progressText->text = percentText(part);
}

} // namespace grim
