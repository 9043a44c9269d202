/*
 * Keeps the game's wording in one list, from which the rest is generated by macro expansion.
 * GRIM_GAME_TEXTS holds rows of a constant's name, a string-table key and the English words, and
 * applies whatever macro it is handed to each row. Here it is expanded to declare a constant per
 * row, and the definition of all() expands it again to collect those constants into an array. Both
 * come from the same rows, so an added text gets its constant and its place in all() together. The
 * constants are compile-time values, so start-up code can use them without minding the order of
 * initialisation.
 */
#pragma once
// Every text the game's code shows, with its key in the string tables and its English words. The English
// table gives each of these keys the same words (a test holds it to that), and the other tables translate
// them. "{0}", "{1}" mark where a name or a number goes.
#include <span>

#include "ui/Wording.h"

namespace grim::texts {

// A row's first part becomes an identifier in grim::texts, so it must be unique there and cannot
// be `all`, the function declared below. Each line but the last needs its trailing backslash, or
// the list ends early. Headings inside must be block comments: lines are joined before comments
// are removed, so a double slash would swallow the rows after it. Commas within the quoted words
// do no harm, as macro arguments are not split inside string literals. Slots count from {0} in
// each text: savedCaption has three, dayOfMonth two. The 250 in rewardGiven is plain wording, with
// no slot for an amount.
#define GRIM_GAME_TEXTS(X)                                                                                    \
    /* use prompts */                                                                                         \
    X(take, "prompt.take", "Take {0}")                                                                        \
    X(takeAmmunition, "prompt.takeAmmunition", "Take ammunition")                                             \
    X(grab, "prompt.grab", "Grab")                                                                            \
    X(openChest, "prompt.openChest", "Open chest")                                                            \
    X(openStash, "prompt.openStash", "Open stash")                                                            \
    X(closeStash, "prompt.closeStash", "Close stash")                                                         \
    X(openDoor, "prompt.openDoor", "Open door")                                                               \
    X(closeDoor, "prompt.closeDoor", "Close door")                                                            \
    X(unlockDoor, "prompt.unlockDoor", "Unlock door")                                                         \
    X(lockedNeeds, "prompt.lockedNeeds", "Locked: needs {0}")                                                 \
    X(numberedKey, "prompt.numberedKey", "key {0}")                                                           \
    X(readNote, "prompt.readNote", "Read note")                                                               \
    X(useTerminal, "prompt.useTerminal", "Use terminal")                                                      \
    X(takeCoin, "prompt.takeCoin", "Take coin")                                                               \
    X(finishLevel, "prompt.finishLevel", "Finish level")                                                      \
    X(findCoin, "prompt.findCoin", "Find a coin to finish")                                                   \
    /* warnings */                                                                                            \
    X(inventoryFull, "warning.inventoryFull", "Inventory is full")                                            \
    X(noCoins, "warning.noCoins", "No coins")                                                                 \
    X(nothingToHeal, "warning.nothingToHeal", "Nothing to heal with")                                         \
    X(missingMaterials, "warning.missingMaterials", "You don't have the required materials.")                 \
    X(noRoomForCraft, "warning.noRoomForCraft", "Your inventory is full.")                                    \
    /* saved games */                                                                                         \
    X(gameSaved, "save.saved", "Game saved")                                                                  \
    X(gameNotSaved, "save.notSaved", "Game not saved")                                                        \
    X(saveDamaged, "save.damaged", "The saved game was damaged and has been set aside")                       \
    X(cannotContinue, "save.cannotContinue", "The saved game cannot be continued")                            \
    X(savedCaption, "save.caption", "{0} - saved {1} at {2}")                                                 \
    X(today, "save.today", "today")                                                                           \
    X(yesterday, "save.yesterday", "yesterday")                                                               \
    X(dayOfMonth, "save.dayOfMonth", "{0} {1}")                                                               \
    X(dayOfYear, "save.dayOfYear", "{0} {1} {2}")                                                             \
    X(january, "month.1", "Jan")                                                                              \
    X(february, "month.2", "Feb")                                                                             \
    X(march, "month.3", "Mar")                                                                                \
    X(april, "month.4", "Apr")                                                                                \
    X(may, "month.5", "May")                                                                                  \
    X(june, "month.6", "Jun")                                                                                 \
    X(july, "month.7", "Jul")                                                                                 \
    X(august, "month.8", "Aug")                                                                               \
    X(september, "month.9", "Sep")                                                                            \
    X(october, "month.10", "Oct")                                                                             \
    X(november, "month.11", "Nov")                                                                            \
    X(december, "month.12", "Dec")                                                                            \
    /* rewarded videos */                                                                                     \
    X(rewardGiven, "ads.rewardGiven", "Reward given: +250")                                                   \
    X(videoSkipped, "ads.skipped", "Video skipped: no reward")                                                \
    X(noVideo, "ads.unavailable", "No video available right now")                                             \
    X(videoEndsIn, "ads.endsIn", "Video ends in {0}")                                                         \
    /* item descriptions */                                                                                   \
    X(healsFor, "item.healsFor", "Heals for {0} health.")                                                     \
    X(grantsAgility, "item.grantsAgility", "Grants {0} Agility for {1} seconds.")                             \
    X(consumable, "item.consumable", "Consumable")                                                            \
    X(usable, "item.usable", "Usable")                                                                        \
    X(strength, "stat.strength", "Strength")                                                                  \
    X(agility, "stat.agility", "Agility")                                                                     \
    X(intelligence, "stat.intelligence", "Intelligence")                                                      \
    X(vitality, "stat.vitality", "Vitality")                                                                  \
    /* settings */                                                                                            \
    X(on, "setting.on", "On")                                                                                 \
    X(off, "setting.off", "Off")                                                                              \
    X(pressKey, "controls.pressKey", "Press a key for {0} (Escape cancels)")                                  \
    X(pressButton, "controls.pressButton", "Press a controller button for {0} (B cancels)")                   \
    X(bindingUnchanged, "controls.unchanged", "{0} unchanged")                                                \
    X(boundTo, "controls.boundTo", "{0}: {1}")                                                                \
    X(takenFrom, "controls.takenFrom", "; taken from {0}")                                                    \
    X(defaultsRestored, "controls.defaultsRestored", "Default controls restored")

// Turns one row into one constant: the row for grab becomes a GameText named grab, initialised
// with "prompt.grab" and then "Grab". Being inline, the constant is one object shared by the
// source files that include this header, where constexpr alone would give each of them its own
// copy. It has to be constexpr because all() copies it into an array that is constexpr too, which
// would not compile from values known only at run time. The semicolon is part of the macro since
// the rows have nothing between them.
#define GRIM_DECLARE_GAME_TEXT(name, key, english) inline constexpr GameText name{key, english};
// Declares the constants in the order of the rows, from take to defaultsRestored, which is also
// the order all() returns. No semicolon follows, because each expansion brings its own. The helper
// macro is dropped straight afterwards so that it does not reach the files including this header,
// while GRIM_GAME_TEXTS has to stay defined for the second expansion in all(). The expansion must
// stand inside grim::texts, as all() names the constants without qualifying them.
GRIM_GAME_TEXTS(GRIM_DECLARE_GAME_TEXT)
#undef GRIM_DECLARE_GAME_TEXT

// All of the above, for the tables' check.
std::span<const GameText> all();

} // namespace grim::texts
