/*
 * Makes the note's text available to level data as a field.
 */
#include "world/Note.h"

namespace grim {

GRIM_REGISTER(Note) {
    t.field("textNote", &Note::textNote, "the note's text, shown on the note-reading panel");
}

} // namespace grim
