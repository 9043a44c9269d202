/*
 * Runs the player's two balances and the shop panel. start fills the balances, Spend and Earn
 * change them through field() and store the result at once, and update shows and stores them each
 * frame. Open toggles the panel, while holdWhileOpen derives the time and pointer holds from
 * whether the panel is really showing.
 */
#include "progress/MoneyIvent.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ScreenRequests.h"
#include "platform/input/VirtualInput.h"
#include "platform/ui/Text.h"
#include "progress/Saturating.h"

namespace grim {

GRIM_REGISTER(MoneyIvent) {
    t.field("Money", &MoneyIvent::Money, "coins; replaced from the store at start");
    t.field("MoneySer", &MoneyIvent::MoneySer, "the second currency; replaced from the store at start");
    t.field("txtMon", &MoneyIvent::txtMon, "shows the coins");
    t.field("txtMonSer", &MoneyIvent::txtMonSer, "shows the second currency");
    t.field("Shop", &MoneyIvent::Shop, "the shop panel that Open shows and hides");
    t.field("startingMoney", &MoneyIvent::startingMoney,
            "coins given once to a player with no stored coins (a first game)");
    t.field("startingMoneySer", &MoneyIvent::startingMoneySer,
            "second currency given once to a player with none stored");
    t.method("Open", &MoneyIvent::Open);
}

std::int32_t MoneyIvent::readOrGrant(Currency currency, std::int32_t grant) {
    const char* key = currencyKey(currency);
    // HasKey tells a player who never had a balance from one who spent down to 0. With a grant of
    // 100, a missing key gives 100 but a stored 0 stays 0.
    if (grant != 0 && !store().HasKey(key)) {
        storeAndSave(key, grant);
        return grant;
    }
    return store().GetInt(key);
}

void MoneyIvent::start() {
    Money = readOrGrant(Currency::Money, startingMoney);
    MoneySer = readOrGrant(Currency::MoneySer, startingMoneySer);
}

void MoneyIvent::update() {
    if (services().input->getButtonDown(kShopButton)) Open();
    // Repeated every frame because the panel can be shown or hidden without going through Open.
    holdWhileOpen();
    showAndStore(txtMon, prefkeys::kMoney, Money);
    showAndStore(txtMonSer, prefkeys::kMoneySer, MoneySer);
}

bool MoneyIvent::shopOpen() const {
    // Unlike the activeSelf that Open toggles, this is false when a parent is hidden, so an unseen
    // panel does not slow the game.
    return Shop && Shop->activeInHierarchy();
}

void MoneyIvent::Open() {
    if (Shop) Shop->setActive(!Shop->activeSelf());
    holdWhileOpen();
}

void MoneyIvent::holdWhileOpen() {
    ScreenRequests& screen = scene().screen();
    if (shopOpen()) {
        screen.holdTimeScale(*this, kShopTimeScale);
        screen.holdPointerFree(*this);
    } else {
        screen.releaseTimeScale(*this);
        screen.releasePointerFree(*this);
    }
}

void MoneyIvent::onDisable() {
    // update does not run while disabled, so holds taken with the shop open would otherwise stay.
    scene().screen().releaseTimeScale(*this);
    scene().screen().releasePointerFree(*this);
}

bool MoneyIvent::Spend(Currency currency, std::int32_t price) {
    std::int32_t& balance = field(currency);
    // A price equal to the balance passes and leaves 0.
    if (price < 0 || balance < price) return false; // a price below zero would pay the player
    balance = subtractSaturating(balance, price);
    storeAndSave(currencyKey(currency), balance);
    return true;
}

void MoneyIvent::Earn(Currency currency, std::int64_t amount) {
    std::int32_t& balance = field(currency);
    balance = addSaturating(balance, amount);
    storeAndSave(currencyKey(currency), balance);
}

} // namespace grim
