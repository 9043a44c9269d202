#include "progress/BuyItemPatron.h"

namespace grim {

GRIM_REGISTER(BuyItemPatron) {}

} // namespace grim
