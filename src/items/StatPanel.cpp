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
// The character's stats in the order the panel shows them: Strength, Agility, Intelligence, Vitality.
std::vector<const CharacterStat*> statsOf(const Character& who) {
    return {&who.Strength, &who.Agility, &who.Intelligence, &who.Vitality};
}
} // namespace

void StatPanel::awake() {
    if (statDisplays.empty())
        for (StatDisplay* row : gameObject().getComponentsInChildren<StatDisplay>(true)) {
            row->Prepare();
            statDisplays.emplace_back(row);
        }
    UpdateStatNames();
    // The character's stats live as long as it does, so the rows can take them while the panel still
    // waits hidden.
    Character* who = character.get();
    if (!who)
        if (GameObject* player = scene().findWithTag("Player")) who = player->getComponent<Character>();
    if (!who) return;
    statsOwner_ = who;
    hasStatsOwner_ = true;
    SetStats(statsOf(*who));
}

void StatPanel::update() {
    // Equipment and buffs change the stats at any time; the shown rows follow. Stats of a character that
    // is gone are dropped rather than read.
    if (hasStatsOwner_ && !statsOwner_) {
        hasStatsOwner_ = false;
        SetStats({});
        return;
    }
    UpdateStatValues();
}

std::size_t StatPanel::shownRows() const {
    return std::min(stats.size(), statDisplays.size());
}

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
