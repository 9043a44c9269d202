/*
 * Counts each dead zombie once by keeping references to those already counted, and looks at the
 * scene only on every 30th call of afterFrame or when look is called directly.
 */
#include "app/headless/ZombieTally.h"

#include <algorithm>

#include "zombies/AI.h"

namespace grim {

bool ZombieTally::isDead(const AI& zombie) { return zombie.death || zombie.HP <= 0; }

int ZombieTally::alive(const Scene& scene) {
    const auto zombies = scene.findComponents<AI>(true);
    return static_cast<int>(std::count_if(zombies.begin(), zombies.end(), [](const AI* z) { return !isDead(*z); }));
}

void ZombieTally::afterFrame(const Scene& scene) {
    if (++framesSinceLook_ < kFramesBetweenLooks) return;
    look(scene);
}

void ZombieTally::look(const Scene& scene) {
    framesSinceLook_ = 0;
    // Clears references to removed zombies first, so the list holds only corpses that could be met
    // again.
    std::erase_if(counted_, [](const ComponentRef<AI>& ref) { return !ref; });
    for (AI* zombie : scene.findComponents<AI>(true)) {
        if (!isDead(*zombie)) continue;
        const bool known = std::any_of(counted_.begin(), counted_.end(), [&](const auto& ref) { return ref.get() == zombie; });
        if (known) continue;
        counted_.emplace_back(zombie);
        ++killed_;
    }
}

} // namespace grim
