#pragma once
// Whole-number counters of play (balances, reserves) that never wrap: a sum past the 32-bit range stops
// at its end, so a large reward or a developer grant cannot turn a rich player's balance negative.
#include <cstdint>
#include <limits>

namespace grim {

constexpr std::int32_t addSaturating(std::int32_t value, std::int64_t amount) {
    const std::int64_t sum = std::int64_t(value) + amount;
    if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return std::int32_t(sum);
}

constexpr std::int32_t subtractSaturating(std::int32_t value, std::int64_t amount) {
    return addSaturating(value, -amount);
}

} // namespace grim
