#include "items/StatPanel.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "player/Character.h"

namespace grim {

GRIM_REGISTER(StatPanel) {
    t.field("statDisplays", &StatPanel::statDisplays, "the rows; collected below the panel when left out");
    t.field("statNames", &StatPanel::statNames, "the name of each row, in order");
    t.field("character", &StatPanel::character, "whose stats are shown; the player when left out");
}

namespace {
// The character's stats in the order the panel shows them. The character gains Strength, Agility,
// Intelligence and Vitality with its equipment; until then it has none to show.
std::vector<const CharacterStat*> statsOf(const Character*) { return {}; }
} // namespace

void StatPanel::awake() {
    if (statDisplays.empty())
        for (StatDisplay* row : gameObject().getComponentsInChildren<StatDisplay>(true)) {
            row->Prepare();
            statDisplays.emplace_back(row);
        }
    UpdateStatNames();
}

void StatPanel::start() {
    const Character* who = character.get();
    if (!who)
        if (GameObject* player = scene().findWithTag("Player")) who = player->getComponent<Character>();
    // A character without stats leaves the rows as the level shows them (names, no values).
    if (!who) return;
    if (std::vector<const CharacterStat*> list = statsOf(who); !list.empty()) SetStats(std::move(list));
}

std::size_t StatPanel::shownRows() const { return std::min(stats.size(), statDisplays.size()); }

void StatPanel::SetStats(std::vector<const CharacterStat*> list) {
    stats = std::move(list);
    if (statDisplays.size() < stats.size()) logOnce(LogLevel::Error, "Not Enough Stat Displays!");
    for (std::size_t i = 0; i < statDisplays.size(); ++i) {
        StatDisplay* row = statDisplays[i].get();
        if (!row) continue;
        const bool shown = i < stats.size();
        row->gameObject().setActive(shown);
        if (shown) row->setStat(stats[i]);
    }
}

void StatPanel::UpdateStatValues() {
    for (std::size_t i = 0; i < shownRows(); ++i)
        if (StatDisplay* row = statDisplays[i].get()) row->UpdateStatValue();
}

void StatPanel::UpdateStatNames() {
    for (std::size_t i = 0; i < statNames.size() && i < statDisplays.size(); ++i)
        if (StatDisplay* row = statDisplays[i].get()) row->setName(statNames[i]);
}

} // namespace grim
