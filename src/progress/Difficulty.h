#pragma once
// How hard the game is, chosen when a new game starts and kept under the preference "Difficulty" (0 easy,
// 1 normal, 2 hard; normal when missing or out of range), so Continue and the level select play on at the
// same level. It scales at run time what levels are designed with for normal: a zombie's hit points, the
// harm of a zombie's strike and the ammunition found lying in the level (pick-ups, ammo boxes, chests).
// This is the one table of the factors; the components that scale ask it.
#include <array>
#include <optional>

namespace grim {

class PreferenceStore;

enum class DifficultyLevel { Easy = 0, Normal = 1, Hard = 2 };

class Difficulty {
  public:
    struct Factors {
        float hitPoints;    // a zombie's hit points
        float strikeDamage; // hit points a zombie's strike takes from the player
        float ammunition;   // rounds and ammunition items found in the level
    };
    static constexpr std::array<Factors, 3> kTable{{
        {0.7f, 0.6f, 1.5f}, // easy
        {1.0f, 1.0f, 1.0f}, // normal
        {1.5f, 1.4f, 0.6f}, // hard
    }};

    // The stored level: normal when the entry is missing or holds no level.
    static DifficultyLevel read(const PreferenceStore& prefs);
    static void store(PreferenceStore& prefs, DifficultyLevel level);
    // The level a stored or given number names; nothing for any other number.
    static std::optional<DifficultyLevel> fromNumber(int number);

    explicit Difficulty(DifficultyLevel level) : level_(level) {}
    explicit Difficulty(const PreferenceStore& prefs) : level_(read(prefs)) {}

    DifficultyLevel level() const { return level_; }
    const Factors& factors() const { return kTable[static_cast<int>(level_)]; }

    // A zombie's designed hit points at this level (none stay none).
    float hitPoints(float designed) const;
    // A strike's harm at this level, from its unrounded designed harm: rounded, at least 1.
    int strikeDamage(float designed) const;
    // An amount of ammunition found at this level: rounded, at least 1. An amount of 0 or less is not an
    // amount (an endless chest) and stays as it is.
    int ammunition(int designed) const;

  private:
    DifficultyLevel level_;
};

} // namespace grim
