/*
 * Adds a fixed number of hit points and words that number for the description.
 */
#include "items/HealItemEffect.h"

#include "platform/Math.h"
#include "player/Character.h"
#include "ui/GameTexts.h"

namespace grim {

GRIM_REGISTER_ASSET(HealItemEffect) {
    k.field("HealAmount", &HealItemEffect::HealAmount, "hit points added");
}

void HealItemEffect::ExecuteEffect(UsableItem&, Character& character) {
    // At 80 hit points a HealAmount of 50 gives 130 for the moment.
    character.HP += HealAmount;
}

std::string HealItemEffect::GetDescription(const Wording& say) const {
    return say(texts::healsFor, {numberText(HealAmount)});
}

} // namespace grim
