/*
 * Keeps the coin rules in one place while each caller holds its own count.
 */
#include "world/CoinRules.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace grim::coins {

void take(GameObject& coin, int& count) {
    ++count;
    coin.scene().destroy(coin);
}

void useFinish(const ObjectRef& finishPanel, int count) {
    // With kToFinish at 1, a count of 0 also hides a panel that was open.
    if (finishPanel) finishPanel->setActive(count >= kToFinish);
}

std::string countText(int count, int target) {
    return numberText(count) + "/" + numberText(target);
}

} // namespace grim::coins
