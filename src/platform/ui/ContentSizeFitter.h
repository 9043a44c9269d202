#pragma once
// Sizes its object to what the layout group on it needs (the group's preferred size), on each axis
// asked for, so a scrolling list's content grows and shrinks with its rows. The size is set through the
// RectTransform's size delta, so it holds for stretched anchors too. Without a layout group it does nothing.
#include "platform/Component.h"
#include "platform/Reflection.h"

namespace grim {

enum class FitMode { unconstrained, preferredSize };
GRIM_ENUM_NAMES(FitMode, {"unconstrained", 0}, {"preferredSize", 1})

class ContentSizeFitter : public Component {
    GRIM_COMPONENT(ContentSizeFitter, Component)
public:
    FitMode horizontalFit = FitMode::unconstrained;
    FitMode verticalFit = FitMode::preferredSize;

    // Sets the size now.
    void fit();
};

} // namespace grim
