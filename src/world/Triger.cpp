#include "world/Triger.h"

namespace grim {

GRIM_REGISTER(Triger) {}

} // namespace grim
