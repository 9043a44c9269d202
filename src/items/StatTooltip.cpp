/*
 * Writes the texts of the shared stat tooltip and switches its object on and off. ShowTooltip
 * builds the heading and then the modifier lines; both builders empty and refill the same buffer,
 * and each returns a copy, so the second doesn't disturb the first. The stat's name and the item
 * names go through Wording during the call, so text already written stays in its language until
 * ShowTooltip runs again.
 */
#include "items/StatTooltip.h"

#include "items/Item.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/NumberText.h"
#include "platform/ui/Text.h"
#include "ui/Wording.h"

namespace grim {

GRIM_REGISTER(StatTooltip) {
    t.field("StatNameText", &StatTooltip::StatNameText, "the stat's name, value and bonus");
    t.field("StatModifiersLabelText", &StatTooltip::StatModifiersLabelText,
            "a fixed caption above the modifiers");
    t.field("StatModifiersText", &StatTooltip::StatModifiersText, "one line per modifier");
}

namespace {
// A difference of stat values as the tooltip writes it: rounded to 4 decimal places, halves to even, in
// the double form (up to fifteen significant digits).
std::string differenceText(double difference) {
    // Subtracting in double lays bare the error of a float: 10.1f minus 10 is about 0.10000038,
    // which the rounding turns into 0.1.
    return doubleText(roundHalfEven(difference, 4));
}
} // namespace

void StatTooltip::awake() {
    gameObject().setActive(false);
}

void StatTooltip::ShowTooltip(const CharacterStat& stat, const std::string& statName) {
    if (StatNameText) StatNameText->text = GetStatTopText(stat, Wording(services()).words(statName));
    if (StatModifiersText) StatModifiersText->text = GetStatModifiersText(stat);
    gameObject().setActive(true);
}

void StatTooltip::HideTooltip() {
    gameObject().setActive(false);
}

std::string StatTooltip::GetStatTopText(const CharacterStat& stat, const std::string& statName) {
    const float value = stat.Value();
    sb.clear();
    sb += statName + " " + numberText(value);
    // Modifiers that cancel out exactly leave the value equal to the base, and the brackets are
    // left out.
    if (value != stat.BaseValue) {
        sb += " (" + numberText(stat.BaseValue);
        // A negative difference brings its own minus sign, so only the plus is added: base 10 and
        // value 8 give "(10-2)".
        if (value > stat.BaseValue) sb += "+";
        sb += differenceText(static_cast<double>(value) - static_cast<double>(stat.BaseValue)) + ")";
    }
    return sb;
}

std::string StatTooltip::GetStatModifiersText(const CharacterStat& stat) {
    sb.clear();
    for (const StatModifier& mod : stat.StatModifiers()) {
        if (!sb.empty()) sb += "\n";
        if (mod.Value > 0) sb += "+";
        // Every type but Flat holds a fraction: 0.1 is written as "+10%".
        if (mod.Type == StatModType::Flat)
            sb += numberText(mod.Value);
        else
            sb += numberText(mod.Value * 100) + "%";
        // A modifier whose source is null or no Item keeps its line, only without a name after the
        // number.
        if (const auto* item = dynamic_cast<const Item*>(mod.Source))
            sb += " " + Wording(services()).words(item->ItemName);
        else
            logOnce(LogLevel::Error, "Modifier is not an Item!");
    }
    return sb;
}

} // namespace grim
