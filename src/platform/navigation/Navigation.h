#pragma once
// What the game asks of navigation outside an agent: nearest-navigable-point sampling.
// NavigationSystem (Recast/Detour) implements it; NullNavigation has no mesh at all.
#include <optional>

#include "platform/Math.h"

namespace grim {

class Navigation {
public:
    virtual ~Navigation() = default;
    // The nearest point of the navigation mesh within maxDistance of `point`; nothing when no point of the
    // mesh lies that close (or there is no mesh).
    virtual std::optional<Vec3> samplePosition(Vec3 point, float maxDistance) const = 0;
    virtual bool hasMesh() const = 0;
    // Counts the changes of the mesh (a rebuild, obstacles cut in or out), so that what was learnt of it can
    // be dropped when it changed.
    virtual long long meshChanges() const { return 0; }
};

class NullNavigation final : public Navigation {
public:
    std::optional<Vec3> samplePosition(Vec3, float) const override { return std::nullopt; }
    bool hasMesh() const override { return false; }
};

} // namespace grim
