#include "items/DropItemArea.h"

namespace grim {

GRIM_REGISTER(DropItemArea) {}

} // namespace grim
