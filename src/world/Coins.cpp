/*
 * Shows the coin count, casts a ray ahead on every frame, and on a press of "Vzat" passes the
 * object it meets to the shared coin rules according to its tag.
 */
#include "world/Coins.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/input/VirtualInput.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Text.h"
#include "world/CoinRules.h"

namespace grim {

GRIM_REGISTER(Coins) {
    t.field("FinishPanel", &Coins::FinishPanel, "the end panel opened at the finish point");
    t.field("ignoreLayer", &Coins::ignoreLayer, "mask of layers the ray passes through");
    t.field("CoinsText", &Coins::CoinsText, "shows the coin count");
    t.field("coinsInt", &Coins::coinsInt, "coins collected");
    t.field("dis", &Coins::dis, "reach of the ray");
}

void Coins::update() {
    // Written before the take below, so a new coin shows from the next frame on.
    if (CoinsText) CoinsText->text = numberText(coinsInt);
    // The mask names layers to skip, so it is inverted for the query: 0 lets the ray meet every
    // layer.
    const auto hit =
        services().physics->raycast(transform().position(), transform().forward(), dis, ~ignoreLayer);
    if (!hit || !hit->collider || !services().input->getButtonDown("Vzat")) return;
    GameObject& target = hit->collider->gameObject();
    if (target.compareTag(coins::kCoinTag))
        coins::take(target, coinsInt);
    else if (target.compareTag(coins::kFinishTag))
        coins::useFinish(FinishPanel, coinsInt);
}

} // namespace grim
