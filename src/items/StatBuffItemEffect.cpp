/*
 * Grants a used item's agility bonus for a limited time and words its description.
 */
#include "items/StatBuffItemEffect.h"

#include "items/UsableItem.h"
#include "platform/Math.h"
#include "player/Character.h"
#include "ui/GameTexts.h"

namespace grim {

GRIM_REGISTER_ASSET(StatBuffItemEffect) {
    k.field("AgilityBuff", &StatBuffItemEffect::AgilityBuff, "agility points granted");
    k.field("Duration", &StatBuffItemEffect::Duration, "seconds the buff lasts");
}

void StatBuffItemEffect::ExecuteEffect(UsableItem& item, Character& character) {
    // The item is the modifier's source and is also passed as a shared pointer.
    // weak_from_this().lock() gives null when no shared_ptr owns the item, where shared_from_this
    // would throw.
    character.AddTimedModifier(StatModifier(static_cast<float>(AgilityBuff), StatModType::Flat, &item),
                               Duration, item.weak_from_this().lock());
}

std::string StatBuffItemEffect::GetDescription(const Wording& say) const {
    return say(texts::grantsAgility, {numberText(AgilityBuff), numberText(Duration)});
}

void StatBuffItemEffect::checkFields(std::vector<AssetProblem>& problems) const {
    // A duration of exactly 0 passes the check.
    if (Duration < 0) problems.push_back({"Duration", "a buff cannot last less than 0 seconds"});
}

} // namespace grim
