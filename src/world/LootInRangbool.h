#pragma once
// The loot roll of what a dead zombie leaves (its ragdoll copy): once, when the object starts, it draws a
// whole number r from 0 to 99 from the scene's seeded random source and goes through `dropList` in order;
// the first entry whose `chance` is below r leaves a copy of its template at this object's position, and
// the roll ends. At most one item drops; an empty list drops nothing.
//
// The rule reads backwards on purpose: `chance` is the roll to beat, so an entry of 90 drops on 91..99
// (9 in 100), one of 0 on every roll but 0, and a lower number makes a drop more likely.
#include <vector>

#include "platform/Component.h"
#include "world/Loot.h"

namespace grim {

class LootInRangbool : public Component {
    GRIM_COMPONENT(LootInRangbool, Component)
  public:
    static constexpr int kRolls = 100; // rolls run from 0 to kRolls - 1

    std::vector<Loot> dropList; // in priority order

    // The roll: draws r and drops for it.
    void CheckDrop();
    // Drops for the roll `r`; returns what was left in the world, or nullptr.
    GameObject* CheckDrop(int r);
    // The entry the roll `r` picks from `list`, or nullptr when none beats it.
    static const Loot* Pick(const std::vector<Loot>& list, int r);

  protected:
    void start() override;
};

} // namespace grim
