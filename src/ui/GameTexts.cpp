/*
 * Expands the shared list of texts into one constant array and hands out a view of it, which stays
 * valid for the whole run.
 */
#include "ui/GameTexts.h"

namespace grim::texts {

std::span<const GameText> all() {
#define GRIM_LIST_GAME_TEXT(name, key, english) name,
    static constexpr GameText list[] = {GRIM_GAME_TEXTS(GRIM_LIST_GAME_TEXT)};
#undef GRIM_LIST_GAME_TEXT
    return list;
}

} // namespace grim::texts
