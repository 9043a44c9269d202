#pragma once
// A yes-or-no question ("Throw this away?"). Showing it forgets every earlier subscription, so each
// showing answers only the question it was shown for; either button hides it after raising its event.
#include "platform/Component.h"
#include "platform/Event.h"

namespace grim {

class QuestionDialog : public Component {
    GRIM_COMPONENT(QuestionDialog, Component)
  public:
    Event<> OnYesEvent, OnNoEvent;

    void Show();
    void Hide();
    void YesButton(); // bound to the dialog's buttons in level data
    void NoButton();
};

} // namespace grim
