/*
 * Puts a translated warning on a text and restarts the one timer that empties it.
 */
#include "ui/WarningLine.h"

#include "platform/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/Wording.h"

namespace grim {

GRIM_REGISTER(WarningLine) { t.message("Clear", &WarningLine::Clear); }

void WarningLine::show(Text& line, std::string warning, float seconds) {
    WarningLine* self = line.getComponent<WarningLine>();
    if (!self) self = &line.gameObject().addComponent<WarningLine>();
    line.text = Wording(line.services()).words(warning);
    // With warnings at 0 s and 1.5 s, the second would vanish at 2 s instead of 3.5 s without this
    // cancel.
    self->cancelInvoke("Clear");
    self->invoke("Clear", seconds);
}

void WarningLine::Clear() {
    if (Text* line = getComponent<Text>()) line->text.clear();
}

} // namespace grim
