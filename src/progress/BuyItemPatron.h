#pragma once
// A shop offer paid with the second currency ("MoneySer"): ammunition and medical supplies.
#include "progress/ShopOffer.h"

namespace grim {

class BuyItemPatron : public ShopOffer {
    GRIM_COMPONENT(BuyItemPatron, ShopOffer)
  public:
    Currency currency() const override { return Currency::MoneySer; }
};

} // namespace grim
