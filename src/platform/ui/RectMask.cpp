#include "platform/ui/RectMask.h"

namespace grim {

GRIM_REGISTER(RectMask) {}

} // namespace grim
