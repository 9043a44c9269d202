/*
 * Asks a yes-or-no question and reports the answer through two events. Subscribe after calling
 * Show, since it replaces both events with empty ones.
 */
#include "items/QuestionDialog.h"

#include "platform/GameObject.h"

namespace grim {

GRIM_REGISTER(QuestionDialog) {
    t.method("Show", &QuestionDialog::Show);
    t.method("Hide", &QuestionDialog::Hide);
    t.method("YesButton", &QuestionDialog::YesButton);
    t.method("NoButton", &QuestionDialog::NoButton);
}

void QuestionDialog::Show() {
    gameObject().setActive(true);
    OnYesEvent = {};
    OnNoEvent = {};
}

void QuestionDialog::Hide() { gameObject().setActive(false); }

void QuestionDialog::YesButton() {
    // Raised before hiding, so listeners run while the dialog is still active.
    OnYesEvent.raise();
    Hide();
}

void QuestionDialog::NoButton() {
    OnNoEvent.raise();
    Hide();
}

} // namespace grim
