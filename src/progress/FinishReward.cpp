/*
 * Checks every frame whether the end panel is showing and pays the collected coins into the wallet
 * once. The paid_ flag closes the check after the first payment.
 */
#include "progress/FinishReward.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "progress/MoneyIvent.h"
#include "world/DoorController.h"

namespace grim {

GRIM_REGISTER(FinishReward) {
    t.field("FinishPanel", &FinishReward::FinishPanel, "the level's end panel");
    t.field("cs", &FinishReward::cs, "the interaction controller that counts the coins collected");
    t.field("wallet", &FinishReward::wallet, "the player's wallet; the one on the player when left out");
    t.field("coinRate", &FinishReward::coinRate, "wallet coins paid per coin collected in the level");
}

void FinishReward::update() {
    if (paid_ || !FinishPanel || !FinishPanel->activeInHierarchy() || !cs) return;
    if (!hitPoints_.alive(*this)) return;
    if (!wallet)
        if (GameObject* player = scene().findWithTag("Player")) wallet = player->getComponent<MoneyIvent>();
    // paid_ stays false here, so the search repeats each frame until a wallet turns up.
    if (!wallet) {
        logOnce(LogLevel::Error, gameObject().name + ": no wallet (MoneyIvent) to pay the finish into");
        return;
    }
    paid_ = true;
    // Widened to 64 bits before multiplying so a large product does not overflow; a negative rate
    // pays nothing.
    wallet->Earn(Currency::Money, std::int64_t(cs->coinsInt) * std::max(coinRate, 0));
}

} // namespace grim
