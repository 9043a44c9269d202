#pragma once
// Marks a panel (a menu page, the controls page) whose buttons, toggles and sliders the keyboard and the
// controller can work: while its object is active, the arrows, the d-pad and the left stick move the
// focus among the widgets below it. Of several active groups the topmost wins (the one drawn last: the
// higher canvas, then the later in the tree). `firstSelected` is focused when keys first reach the group;
// `cancelButton` is clicked by the controller's B.
#include "platform/Component.h"
#include "platform/Ref.h"

namespace grim {

class Button;
class Selectable;

class FocusGroup : public Component {
    GRIM_COMPONENT(FocusGroup, Component)
  public:
    ComponentRef<Selectable> firstSelected;
    ComponentRef<Button> cancelButton;
};

} // namespace grim
