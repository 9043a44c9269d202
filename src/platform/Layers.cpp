/*
 * Finds a layer's number by its exact, case-sensitive name in a fixed table, and returns an empty
 * optional for an unknown name.
 */
#include "platform/Layers.h"

#include <array>
#include <utility>

namespace grim {

std::optional<int> layerFromName(std::string_view name) {
    // Keep the count equal to the entries: a surplus slot would match an empty name as layer 0.
    static constexpr std::array<std::pair<std::string_view, int>, 10> names{{
        {"Default", kLayerDefault},
        {"IgnoreRays", kLayerIgnoreRays},
        {"Water", 4},
        {"UI", 5},
        {"Player", 8},
        {"Zombie", 9},
        {"Items", 10},
        {"Weapon", 11},
        {"WeaponPickup", 12},
        {"AmmoPickup", 13},
    }};
    for (const auto& [n, layer] : names)
        if (n == name) return layer;
    return std::nullopt;
}

} // namespace grim
