#pragma once
// The one-line warning text of a level ("Inventory is full", "No coins"), in the player's language (a
// warning is given in English words; see Wording). Everyone who warns writes through show(): the line keeps the clearing timer itself and every warning restarts it, so the clear
// that an older warning scheduled never wipes a newer one early, whichever component wrote either.
// It lives on the warning text's object and is added there the first time something is shown.
#include <string>

#include "platform/Component.h"

namespace grim {

class Text;

class WarningLine : public Component {
    GRIM_COMPONENT(WarningLine, Component)
  public:
    static constexpr float kShownSeconds = 2;

    // Writes `warning` on `line` and clears it `seconds` later, unless a newer warning came in between.
    static void show(Text& line, std::string warning, float seconds = kShownSeconds);

    // Empties the line now (the delayed call).
    void Clear();
};

} // namespace grim
