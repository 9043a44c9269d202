/*
 * Rolls once, when the object starts. Drawing the number, choosing the entry and leaving the item
 * are separate steps, so CheckDrop(int) and Pick work on a given roll without touching the random
 * source.
 */
#include "world/LootInRangbool.h"

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Scene.h"

namespace grim {

GRIM_REGISTER(LootInRangbool) {
    t.field(
        "dropList", &LootInRangbool::dropList,
        "drop table in priority order: {\"item\": <template>, \"chance\": n}; the roll r (0..99) drops the "
        "first entry whose chance is below r, so a lower chance drops more often (90: 9 rolls in 100, "
        "0: all but one); at most one item drops");
}

void LootInRangbool::start() {
    CheckDrop();
}

// Order decides between entries a roll beats: with chances 90 then 40, a roll of 95 picks the
// first, 60 the second and 30 neither.
const Loot* LootInRangbool::Pick(const std::vector<Loot>& list, int r) {
    for (const Loot& entry : list)
        if (entry.chance < r) return &entry;
    return nullptr;
}

void LootInRangbool::CheckDrop() {
    if (dropList.empty()) return; // nothing to roll for: the random source is left as it was
    CheckDrop(scene().random().range(0, kRolls));
}

GameObject* LootInRangbool::CheckDrop(int r) {
    const Loot* entry = Pick(dropList, r);
    if (!entry) return nullptr;
    // An entry without a template still ends the roll; later entries are not tried. The pointer
    // points into dropList, so subtracting its start gives the index for the warning.
    if (entry->item.empty()) {
        const auto index = static_cast<int>(entry - dropList.data());
        logOnce(LogLevel::Warning, gameObject().path() + ": LootInRangbool: dropList[" + numberText(index) +
                                       "] has no template; nothing drops");
        return nullptr;
    }
    return entry->CreateDropItem(scene(), transform().position());
}

} // namespace grim
