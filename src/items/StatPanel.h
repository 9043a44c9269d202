#pragma once
// The stat panel: one row per character stat (the player's Strength, Agility, Intelligence and Vitality),
// named from `statNames`. Rows beyond the stats are hidden; stats beyond the rows are not shown (an error
// in the log says the panel needs more rows).
#include <string>
#include <vector>

#include "items/StatDisplay.h"

namespace grim {

class Character;

class StatPanel : public Component {
    GRIM_COMPONENT(StatPanel, Component)
  public:
    std::vector<ComponentRef<StatDisplay>> statDisplays; // collected below the panel when left out
    std::vector<std::string> statNames;                  // one per row
    std::vector<const CharacterStat*> stats;             // owned by the character
    ComponentRef<Character> character;                   // whose stats; the player when left out

    void SetStats(std::vector<const CharacterStat*> list);
    void UpdateStatValues();
    void UpdateStatNames();

  protected:
    void awake() override;
    void update() override;

  private:
    std::size_t shownRows() const;
    ComponentRef<Character> statsOwner_; // whose stats `stats` points into, when taken from a character
    bool hasStatsOwner_ = false;
};

} // namespace grim
