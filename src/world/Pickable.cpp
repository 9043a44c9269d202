#include "world/Pickable.h"

namespace grim {

GRIM_REGISTER(Pickable) {}

} // namespace grim
