/*
 * Registers the row layout, which adds no fields of its own.
 */
#include "platform/ui/HorizontalLayoutGroup.h"

namespace grim {

GRIM_REGISTER(HorizontalLayoutGroup) {}

} // namespace grim
