/*
 * Registers the column layout as a component type without fields of its own.
 */
#include "platform/ui/VerticalLayoutGroup.h"

namespace grim {

GRIM_REGISTER(VerticalLayoutGroup) {}

} // namespace grim
