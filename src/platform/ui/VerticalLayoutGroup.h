#pragma once
// Its children in a column, top to bottom (see LinearLayoutGroup).
#include "platform/ui/LinearLayoutGroup.h"

namespace grim {

class VerticalLayoutGroup : public LinearLayoutGroup {
    GRIM_COMPONENT(VerticalLayoutGroup, LinearLayoutGroup)
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

} // namespace grim
