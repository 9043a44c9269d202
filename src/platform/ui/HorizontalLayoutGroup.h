#pragma once
// Its children in a row, left to right (see LinearLayoutGroup).
#include "platform/ui/LinearLayoutGroup.h"

namespace grim {

class HorizontalLayoutGroup : public LinearLayoutGroup {
    GRIM_COMPONENT(HorizontalLayoutGroup, LinearLayoutGroup)
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

} // namespace grim
