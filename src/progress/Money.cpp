#include "progress/Money.h"

#include "core/PrefKeys.h"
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
}

void Money::awake() {
    Wallet::awake();
    Moneys = store().GetInt(prefkeys::kMoney, Moneys);
    MoneysSer = store().GetInt(prefkeys::kMoneySer, MoneysSer);
}

void Money::update() {
    showAndStore(tx, prefkeys::kMoney, Moneys);
    showAndStore(tx2, prefkeys::kMoneySer, MoneysSer);
}

void Money::OnVideoFinished(const std::string&, VideoResult result) {
    if (result != VideoResult::Finished) return;
    MoneysSer = addSaturating(MoneysSer, kVideoReward);
    storeAndSave(prefkeys::kMoneySer, MoneysSer);
}

} // namespace grim
