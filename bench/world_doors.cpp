// What doors cost a frame: a level of 500 boxes with 40 doors, once the doors stand still (they leave
// their colliders alone) and while they all swing (every moved collider refits the physics queries).
// The player's interaction ray runs every frame in both.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "world/DoorController.h"
#include "world/door.h"

namespace grim {
namespace {

void DoorFrame(benchmark::State& state, bool swinging) {
    Scene scene;
    auto& physics = scene.addSystem<PhysicsWorld>(scene);
    scene.services().physics = &physics;
    Random random(5);
    for (int i = 0; i < 500; ++i) {
        GameObject& o = scene.createObject("Box");
        o.transform().localPosition = {random.range(-50.f, 50.f), random.range(0.f, 5.f),
                                       random.range(-50.f, 50.f)};
        o.addComponent<BoxCollider>().size = {random.range(0.5f, 3.f), random.range(0.5f, 3.f),
                                              random.range(0.5f, 3.f)};
    }
    std::vector<door*> doors;
    for (int i = 0; i < 40; ++i) {
        GameObject& hinge = scene.createObject("Hinge");
        hinge.transform().localPosition = {random.range(-50.f, 50.f), 0, random.range(-50.f, 50.f)};
        auto& leaf = hinge.addComponent<BoxCollider>();
        leaf.center = {0.5f, 1.05f, 0};
        leaf.size = {1, 2.1f, 0.08f};
        doors.push_back(&hinge.addComponent<door>());
        doors.back()->openDoor = 90;
        doors.back()->speed = swinging ? 0.001f : 1; // a slow door is still swinging when timing ends
    }
    GameObject& player = scene.createObject("Player");
    player.addComponent<DoorController>();
    scene.createObject("Camera", &player).tag = "MainCamera";
    scene.begin();
    for (door* d : doors)
        d->isOpen = true;
    if (!swinging)
        for (int i = 0; i < 600; ++i)
            scene.frame(0.02f);
    for (auto _ : state)
        scene.frame(0.02f);
    state.counters["settled"] =
        static_cast<double>(std::count_if(doors.begin(), doors.end(), [](door* d) { return d->settled(); }));
}

void FrameWith40DoorsAtRest(benchmark::State& state) {
    DoorFrame(state, false);
}
void FrameWith40DoorsSwinging(benchmark::State& state) {
    DoorFrame(state, true);
}
BENCHMARK(FrameWith40DoorsAtRest)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameWith40DoorsSwinging)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace grim
