#pragma once
// The first level with a horde: N zombies of the main brain, all aware of the player, chasing it on the
// navigation mesh. The level's doors stand open, so the horde can get to the player. Shared by the horde
// and the arsenal benchmarks.
//
// Two ways of placing the horde: each zombie on a navigable spot of its own, spread over the whole level
// (the figure a real horde gives), and the crush, rooms B and C packed on a grid of about 400 spots that the
// bigger hordes share (a stress figure: zombies start inside one another).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/LevelWorld.h"
#include "core/PrefKeys.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/input/VirtualInput.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "world/door.h"
#include "zombies/AI.h"

namespace grim::bench {

enum class Placement { Spread, Crush };

// Navigable ground spots of the level a metre apart, each once, in a fixed order (rows from the player out).
inline std::vector<Vec3> distinctGroundSpots(const NavigationSystem& navigation) {
    std::vector<Vec3> spots;
    for (float z = -80; z <= 80; z += 1)
        for (float x = -80; x <= 80; x += 1)
            if (auto spot = navigation.samplePosition({x, 0, z}, 0.3f);
                spot && std::fabs(spot->x - x) < 0.3f && std::fabs(spot->z - z) < 0.3f &&
                std::fabs(spot->y) < 0.5f)
                spots.push_back(*spot);
    return spots;
}

class HordeLevel {
  public:
    NullLogger log;
    PreferenceStore prefs;
    VirtualInput input;
    std::unique_ptr<LevelWorld> world;
    std::vector<Vec3> spots; // where the zombies were placed
    std::string error;       // why the level is not there; empty when it is

    // Loads Level1, opens its doors, lets the mesh settle and the level's own zombies start, then places
    // `zombies` more, aware of the player.
    HordeLevel(int zombies, Placement placement) {
        prefs.SetFloat(prefkeys::kMouseSmoothing, 1);
        std::vector<std::string> errors;
        world = LevelWorld::load(std::filesystem::path(GRIM_CONTENT_DIR) / "scenes" / "Level1.json", "Level1",
                                 SceneServices{.log = &log, .prefs = &prefs, .input = &input}, 9, errors);
        if (!world) {
            error = "Level1 did not load";
            return;
        }
        world->begin();
        Scene& scene = world->scene();
        for (door* d : scene.findComponents<door>()) {
            d->isLocked = false;
            d->isOpen = true;
        }
        // The mesh is built, the doors swing open and the mesh follows them; the level's own zombies start.
        for (int i = 0; i < 240; ++i)
            scene.frame(1.f / 60.f);
        if (placement == Placement::Spread)
            spread(zombies);
        else
            crush(zombies);
        if (!error.empty()) return;
        for (Vec3 spot : spots) {
            GameObject* zombie = scene.instantiateTemplate("prefabs/zombie", {spot.x, spot.y + 0.9f, spot.z},
                                                           Quat::fromEuler(0, 180, 0));
            if (!zombie) break;
            if (AI* brain = zombie->getComponent<AI>()) brain->OnAware();
        }
    }
    HordeLevel(const HordeLevel&) = delete;
    HordeLevel& operator=(const HordeLevel&) = delete;

    Scene& scene() { return world->scene(); }

    // The player turns on the spot firing its automatic: the left button is held, the view swings.
    void startFiring() { input.setMouseButton(MouseButton::Left, true); }
    void frame(long n) {
        input.addMouseMotion({n % 240 < 120 ? 6.f : -6.f, 0});
        scene().frame(1.f / 60.f);
    }

    void count(benchmark::State& state) {
        state.counters["zombies"] = static_cast<double>(scene().findComponents<AI>().size());
        state.counters["pairs"] = static_cast<double>(scene().system<PhysicsWorld>()->pairCount());
    }

  private:
    void spread(int wanted) {
        spots = distinctGroundSpots(world->navigation());
        // Not next to the player: the nearest 3 m stay clear, as the level's own spawns do.
        const Vec3 player = scene().findWithTag("Player")->transform().position();
        std::erase_if(spots, [&](Vec3 p) { return std::hypot(p.x - player.x, p.z - player.z) < 3; });
        if (static_cast<int>(spots.size()) < wanted) {
            error = "the level has fewer navigable spots than zombies";
            return;
        }
        // Every k-th spot, so the horde covers the level rather than the rows nearest one corner.
        const std::size_t stride = spots.size() / static_cast<std::size_t>(wanted);
        std::vector<Vec3> picked;
        for (std::size_t i = 0; picked.size() < static_cast<std::size_t>(wanted); i += stride)
            picked.push_back(spots[i]);
        spots = std::move(picked);
    }
    void crush(int wanted) {
        // Rooms B and C on a grid of navigable points, shared by the bigger hordes.
        for (int i = 0; static_cast<int>(spots.size()) < wanted && i < wanted * 4; ++i) {
            const bool roomB = i % 2 == 0;
            const float x = roomB ? -7.f + (i / 2 % 15) : 19.f + (i / 2 % 13);
            const float z = roomB ? 19.f + (i / 30 % 15) : 20.f + (i / 26 % 13);
            if (world->navigation().samplePosition({x, 0, z}, 0.5f)) spots.push_back({x, 0, z});
        }
    }
};

} // namespace grim::bench
