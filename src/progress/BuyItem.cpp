#include "progress/BuyItem.h"

namespace grim {

GRIM_REGISTER(BuyItem) {}

} // namespace grim
