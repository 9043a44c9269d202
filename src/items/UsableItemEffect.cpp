/*
 * Registers the abstract effect kind, which adds no fields of its own.
 */
#include "items/UsableItemEffect.h"

namespace grim {

GRIM_REGISTER_ASSET(UsableItemEffect) {}

} // namespace grim
