/*
 * Keeps two balances as live fields, filled in awake and passed to showAndStore every frame. Ad
 * results arrive through the listener registered in start, and a paid one goes through
 * creditSecondCurrency, which changes the field before storing it.
 */
#include "progress/Money.h"

#include "core/PrefKeys.h"
#include "platform/Scene.h"
#include "platform/ui/Text.h"
#include "progress/Saturating.h"

namespace grim {

GRIM_REGISTER(Money) {
    t.field("Moneys", &Money::Moneys, "coins; the starting balance when nothing is stored");
    t.field("MoneysSer", &Money::MoneysSer,
            "the second currency; the starting balance when nothing is stored");
    t.field("tx", &Money::tx, "shows the coins");
    t.field("tx2", &Money::tx2, "shows the second currency");
    t.field("id", &Money::id, "the advertising service's game identifier");
    t.field("myPlacementId", &Money::myPlacementId, "the rewarded video placement");
    t.method("ShowRewardedVideo", &Money::ShowRewardedVideo);
}

void Money::awake() {
    Wallet::awake();
    // The field's own value is passed as the default, so a level value of 100 stays 100 when
    // nothing is stored.
    Moneys = store().GetInt(prefkeys::kMoney, Moneys);
    MoneysSer = store().GetInt(prefkeys::kMoneySer, MoneysSer);
}

void Money::start() {
    services().ads->addListener(this);
    services().ads->initialise(id, false);
}

void Money::onDestroy() {
    // The service was given a raw pointer to this object in start, so it is withdrawn before the
    // object goes.
    services().ads->removeListener(this);
}

void Money::update() {
    showAndStore(tx, prefkeys::kMoney, Moneys);
    showAndStore(tx2, prefkeys::kMoneySer, MoneysSer);
}

void Money::ShowRewardedVideo() {
    if (services().ads->isReady(ads::kRewardedPlacement)) services().ads->show(myPlacementId);
}

void Money::OnVideoFinished(const std::string& placementId, VideoResult result) {
    // A skippable placement watched to the end is not a reward: only the rewarded one pays.
    if (result != VideoResult::Finished || placementId != myPlacementId) return;
    creditSecondCurrency(kVideoReward);
}

void Money::creditSecondCurrency(std::int64_t amount) {
    // With 2147483600 held, a credit of 250 stops at 2147483647 instead of wrapping.
    MoneysSer = addSaturating(MoneysSer, amount);
    storeAndSave(prefkeys::kMoneySer, MoneysSer);
}

} // namespace grim
