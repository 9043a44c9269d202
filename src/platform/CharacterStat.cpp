#include "platform/CharacterStat.h"

#include <algorithm>

#include "platform/NumberText.h"

namespace grim {

float CharacterStat::Value() const {
    if (dirty_ || cachedBase_ != BaseValue) {
        cachedValue_ = compute();
        cachedBase_ = BaseValue;
        dirty_ = false;
    }
    return cachedValue_;
}

void CharacterStat::AddModifier(const StatModifier& modifier) {
    // After every modifier of the same or a lower order: equal orders keep the order they came in.
    auto at = std::upper_bound(modifiers_.begin(), modifiers_.end(), modifier.Order,
                               [](int order, const StatModifier& m) { return order < m.Order; });
    modifiers_.insert(at, modifier);
    dirty_ = true;
}

bool CharacterStat::RemoveModifier(const StatModifier& modifier) {
    auto it = std::find(modifiers_.begin(), modifiers_.end(), modifier);
    if (it == modifiers_.end()) return false;
    modifiers_.erase(it);
    dirty_ = true;
    return true;
}

bool CharacterStat::RemoveAllModifiersFromSource(const ModifierSource* source) {
    const auto removed =
        std::erase_if(modifiers_, [source](const StatModifier& m) { return m.Source == source; });
    if (removed > 0) dirty_ = true;
    return removed > 0;
}

float CharacterStat::compute() const {
    // Worked in double and rounded once at the end, so 10 x 1.1 reads 11.
    double value = BaseValue;
    double percentAddSum = 0;
    for (std::size_t i = 0; i < modifiers_.size(); ++i) {
        const StatModifier& m = modifiers_[i];
        switch (m.Type) {
        case StatModType::Flat:
            value += m.Value;
            break;
        case StatModType::PercentAdd:
            percentAddSum += m.Value;
            // A run of additive percentages applies once, when the run ends.
            if (i + 1 == modifiers_.size() || modifiers_[i + 1].Type != StatModType::PercentAdd) {
                value *= 1 + percentAddSum;
                percentAddSum = 0;
            }
            break;
        case StatModType::PercentMult:
            value *= 1 + static_cast<double>(m.Value);
            break;
        }
    }
    return static_cast<float>(roundHalfEven(value, 4));
}

} // namespace grim
