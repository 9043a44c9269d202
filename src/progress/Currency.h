#pragma once
// The game's two currencies and the protected keys their balances live under: coins ("Money"), which
// buy weapons and which finishing a level pays, and the second currency ("MoneySer"), which buys
// ammunition and medical supplies and which a rewarded video pays.
#include "core/PrefKeys.h"

namespace grim {

enum class Currency { Money, MoneySer };

constexpr const char* currencyKey(Currency currency) {
    return currency == Currency::Money ? prefkeys::kMoney : prefkeys::kMoneySer;
}

} // namespace grim
