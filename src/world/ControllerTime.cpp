#include "world/ControllerTime.h"

namespace grim {

GRIM_REGISTER(ControllerTime) {}

} // namespace grim
