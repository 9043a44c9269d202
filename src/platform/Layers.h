#pragma once
// Object layers (0 to 31) and the masks that queries take. Level files may name a layer or give its number.
#include <cstdint>
#include <optional>
#include <string_view>

namespace grim {

constexpr int kLayerCount = 32;
constexpr int kLayerDefault = 0;
constexpr int kLayerIgnoreRays = 2; // left out of every query's default mask

using LayerMask = std::uint32_t;
constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
constexpr LayerMask kDefaultQueryMask = kAllLayers & ~(1u << kLayerIgnoreRays);
constexpr LayerMask layerBit(int layer) { return 1u << layer; }

// The number of a named layer ("Default", "IgnoreRays", "Water", "UI", "Player", "Zombie", "Items",
// "Weapon": the held weapon, which only the weapon camera draws; "WeaponPickup" and "AmmoPickup": weapons
// and ammunition lying in the world for the weapon carrier's look rays).
std::optional<int> layerFromName(std::string_view name);

} // namespace grim
