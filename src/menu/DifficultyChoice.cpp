/*
 * Ties the difficulty buttons to the stored preference. Opening the page reads the preference to
 * pick the button where focus starts; Choose goes the other way, checking the number, storing it
 * and then calling NewGame. Storing comes first, so the choice is already in the preferences when
 * the new game begins.
 */
#include "menu/DifficultyChoice.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusGroup.h"
#include "progress/Difficulty.h"
#include "progress/LoadContin.h"

namespace grim {

GRIM_REGISTER(DifficultyChoice) {
    t.field("newGame", &DifficultyChoice::newGame, "the menu's LoadContin, whose New game starts the game");
    t.field("levels", &DifficultyChoice::levels,
            "the easy, normal and hard buttons, in that order; the stored one is focused first");
    t.method("Choose", &DifficultyChoice::Choose);
}

void DifficultyChoice::onEnable() {
    const auto level = static_cast<std::size_t>(Difficulty::read(*services().prefs));
    auto* group = getComponent<FocusGroup>();
    // The stored level serves as the index, so 2 picks the third button. A short list or an unset
    // entry leaves firstSelected as it was.
    if (group && level < levels.size() && levels[level]) group->firstSelected = levels[level].get();
}

void DifficultyChoice::Choose(int level) {
    const auto chosen = Difficulty::fromNumber(level);
    if (!chosen) {
        logOnce(LogLevel::Warning, gameObject().path() + ": DifficultyChoice: no difficulty " +
                                       std::to_string(level) + " (0, 1 or 2)");
        return;
    }
    Difficulty::store(*services().prefs, *chosen);
    // The choice has been stored by now, so it stays even when there is no game to start.
    if (!newGame) {
        logOnce(LogLevel::Warning, gameObject().path() + ": DifficultyChoice: no New game to start");
        return;
    }
    newGame->NewGame();
}

} // namespace grim
