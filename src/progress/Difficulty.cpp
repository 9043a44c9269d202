/*
 * Reads and stores the chosen level and scales designed values by that level's row of the factor
 * table. Stored numbers pass through fromNumber, so the table is not indexed with an unknown
 * preference value.
 */
#include "progress/Difficulty.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/PrefKeys.h"
#include "platform/PreferenceStore.h"

namespace grim {

namespace {
// Rounded to the nearest whole number, halves away from zero, kept within int.
int roundedWhole(double value) {
    // Clamped before the cast, because converting a double outside int's range is undefined.
    return static_cast<int>(
        std::clamp(std::round(value), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}
} // namespace

std::optional<DifficultyLevel> Difficulty::fromNumber(int number) {
    if (number < 0 || number >= static_cast<int>(kTable.size())) return std::nullopt;
    return static_cast<DifficultyLevel>(number);
}

DifficultyLevel Difficulty::read(const PreferenceStore& prefs) {
    const int stored = prefs.GetInt(prefkeys::kDifficulty, static_cast<int>(DifficultyLevel::Normal));
    return fromNumber(stored).value_or(DifficultyLevel::Normal);
}

void Difficulty::store(PreferenceStore& prefs, DifficultyLevel level) {
    prefs.SetInt(prefkeys::kDifficulty, static_cast<int>(level));
}

float Difficulty::hitPoints(float designed) const {
    // Written as a negation so that NaN is returned unscaled too.
    if (!(designed > 0)) return designed; // a zombie left without hit points keeps its warning
    return designed * factors().hitPoints;
}

int Difficulty::strikeDamage(float designed) const {
    return std::max(1, roundedWhole(static_cast<double>(designed) * factors().strikeDamage));
}

int Difficulty::ammunition(int designed) const {
    if (designed <= 0) return designed;
    // On hard, 30 rounds become 18; on easy, 30 become 45.
    return std::max(1, roundedWhole(static_cast<double>(designed) * factors().ammunition));
}

} // namespace grim
