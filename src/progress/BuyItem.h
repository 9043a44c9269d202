#pragma once
// A shop offer paid with coins ("Money"): the weapons.
#include "progress/ShopOffer.h"

namespace grim {

class BuyItem : public ShopOffer {
    GRIM_COMPONENT(BuyItem, ShopOffer)
  public:
    Currency currency() const override { return Currency::Money; }
};

} // namespace grim
