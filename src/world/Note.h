#pragma once
// A note lying in the level. Looking at it puts its text on the note-reading panel; using it opens the
// panel.
#include <string>

#include "platform/Component.h"

namespace grim {

class Note : public Component {
    GRIM_COMPONENT(Note, Component)
public:
    std::string textNote; // may run over several lines
};

} // namespace grim
