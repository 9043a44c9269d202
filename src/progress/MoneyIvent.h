#pragma once
// The player's wallet (on the object tagged "Player"): both balances, read from the protected store when
// it starts (0 when nothing is stored, or the level's starting grant, written once, for a player who has
// none yet), shown and stored every frame, charged by the shop's offers and paid by rewards; and the shop
// panel's toggle.
//
// While the shop panel is open the game runs at half speed and the pointer is free for the panel; both
// are holds on the scene's screen requests, taken while the panel shows however it was opened or closed,
// and given back when it closes or the wallet goes. The virtual button "Shop" (and the heads-up button
// bound to Open) opens and closes it.
#include <cstdint>

#include "progress/Currency.h"
#include "progress/Wallet.h"

namespace grim {

class Text;

class MoneyIvent : public Wallet {
    GRIM_COMPONENT(MoneyIvent, Wallet)
  public:
    static constexpr float kShopTimeScale = 0.5f;
    static constexpr char kShopButton[] = "Shop";

    std::int32_t Money = 0;    // coins
    std::int32_t MoneySer = 0; // the second currency
    ComponentRef<Text> txtMon, txtMonSer;
    ObjectRef Shop; // the shop panel
    // Given to a player who has no stored balance yet (a first game), and stored at once; 0 gives nothing.
    std::int32_t startingMoney = 0, startingMoneySer = 0;

    // Shows the shop panel, or hides it when it is open.
    void Open();
    bool shopOpen() const;

    std::int32_t balance(Currency currency) const { return currency == Currency::Money ? Money : MoneySer; }
    // Takes `price` when the balance holds it, then stores and saves the balance; false (nothing taken)
    // when it is short or the price is below zero.
    bool Spend(Currency currency, std::int32_t price);
    // Adds `amount` (never past the largest balance), then stores and saves the balance.
    void Earn(Currency currency, std::int64_t amount);
    void creditSecondCurrency(std::int64_t amount) override { Earn(Currency::MoneySer, amount); }

  protected:
    void start() override;
    void update() override;
    void onDisable() override;

  private:
    std::int32_t& field(Currency currency) { return currency == Currency::Money ? Money : MoneySer; }
    std::int32_t readOrGrant(Currency currency, std::int32_t grant);
    void holdWhileOpen();
};

} // namespace grim
