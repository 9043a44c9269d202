#pragma once
// A character stat: a base value and an ordered list of modifiers, each with a value, a kind, an order and
// a source (the item or buff that grants it, so that taking the item off removes exactly its modifiers).
//
// The final value: modifiers apply in ascending order (equal orders keep the order they were added in);
// a flat modifier adds its value; a run of consecutive additive-percentage modifiers adds up and then
// multiplies by (1 + sum); a multiplicative-percentage modifier multiplies by (1 + value). The result is
// rounded to 4 decimal places, halves to even, so 10 × 1.1 reads 11 and not 11.000000000000002.
#include <vector>

#include "platform/Reflection.h"

namespace grim {

// Anything that may grant a modifier. Items derive from it, so a stat tooltip can name the item.
class ModifierSource {
public:
    virtual ~ModifierSource() = default;
};

enum class StatModType { Flat = 100, PercentAdd = 200, PercentMult = 300 };

struct StatModifier {
    float Value = 0;
    StatModType Type = StatModType::Flat;
    int Order = 0; // by default the kind's number, so flat comes before the percentages
    const ModifierSource* Source = nullptr;

    StatModifier(float value, StatModType type, const ModifierSource* source = nullptr)
        : Value(value), Type(type), Order(static_cast<int>(type)), Source(source) {}
    StatModifier(float value, StatModType type, int order, const ModifierSource* source)
        : Value(value), Type(type), Order(order), Source(source) {}
    friend bool operator==(const StatModifier&, const StatModifier&) = default;
};

class CharacterStat {
public:
    CharacterStat() = default;
    explicit CharacterStat(float baseValue) : BaseValue(baseValue) {}

    float BaseValue = 0;

    // The final value, worked out again only after the base value or the modifiers changed.
    float Value() const;
    const std::vector<StatModifier>& StatModifiers() const { return modifiers_; }

    void AddModifier(const StatModifier& modifier);
    // Removes the first modifier equal to `modifier`; false when there is none.
    bool RemoveModifier(const StatModifier& modifier);
    // Removes every modifier granted by `source`; false when there was none.
    bool RemoveAllModifiersFromSource(const ModifierSource* source);

private:
    float compute() const;
    std::vector<StatModifier> modifiers_; // kept sorted by Order, stable
    mutable float cachedValue_ = 0;
    mutable float cachedBase_ = 0;
    mutable bool dirty_ = true;
};

// In level data a stat is its base value: "Strength": 12. Modifiers come from play, never from the file.
template <>
struct FieldCodec<CharacterStat> {
    static std::string expected() { return "a number (the base value)"; }
    static std::string read(const Value& v, CharacterStat& out, RefResolver& r) {
        return FieldCodec<float>::read(v, out.BaseValue, r);
    }
    static Value write(const CharacterStat& stat) { return static_cast<double>(stat.BaseValue); }
};

} // namespace grim
