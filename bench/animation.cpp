// The animation system's frame step over a horde: every animator gets a parameter by name and advances,
// and every clip player advances, as zombies and weapons do each frame.
#include <benchmark/benchmark.h>

#include "platform/Scene.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorLibrary.h"

namespace grim {
namespace {

// HordeFrame sets only Speed and Variant, so the movement transitions are the ones it drives;
// Attack, HIT and dead keep their defaults. Idle and Walk part at a speed of 0.1, Walk and Run at
// 2.5.
constexpr const char* kZombie = R"({
  "parameters": {"Speed": "float", "Attack": "bool", "HIT": "trigger", "dead": "bool", "Variant": "int"},
  "entry": "Idle",
  "states": [ {"name": "Idle", "loop": true}, {"name": "Walk", "loop": true}, {"name": "Run", "length": 0.6, "loop": true},
              {"name": "Attack", "length": 1.2}, {"name": "Hit", "length": 0.4}, {"name": "Dead", "length": 2} ],
  "transitions": [
    {"from": "any", "to": "Dead", "conditions": [["dead", true]]},
    {"from": "any", "to": "Hit", "conditions": [["HIT"]]},
    {"from": "Idle", "to": "Walk", "conditions": [["Speed", ">", 0.1]]},
    {"from": "Walk", "to": "Run", "conditions": [["Speed", ">", 2.5], ["Variant", "!=", 0]]},
    {"from": "Walk", "to": "Idle", "conditions": [["Speed", "<", 0.1]]},
    {"from": "Run", "to": "Walk", "conditions": [["Speed", "<", 2.5]]},
    {"from": "Walk", "to": "Attack", "conditions": [["Attack", true]]},
    {"from": "Attack", "to": "Walk", "exitTime": 1.0},
    {"from": "Hit", "to": "Walk", "exitTime": 1.0} ] })";

void HordeFrame(benchmark::State& state) {
    AnimatorLibrary library;
    std::vector<std::string> errors;
    library.add("animators/zombie", kZombie, errors);
    Scene scene("Horde", SceneServices{.animators = &library});
    auto& system = scene.addSystem<AnimationSystem>();
    const int count = static_cast<int>(state.range(0));
    // Collected during setup so that the timed loop does no component lookups; the scene's objects
    // own the animators.
    std::vector<Animator*> animators;
    for (int i = 0; i < count; ++i) {
        GameObject& o = scene.createObject("Zombie");
        auto& a = o.addComponent<Animator>();
        a.controller = {"animators/zombie"};
        // Every third zombie gets Variant 0 and so fails the Walk to Run condition, which mixes
        // walkers and runners in one horde.
        a.setInteger("Variant", i % 3);
        animators.push_back(&a);
        auto& clips = o.addComponent<Animation>();
        clips.clips = {{"Bite", 0.8f, 1, false}, {"Sway", 1, 1, true}};
        clips.playAutomatically = "Sway";
    }
    scene.begin();
    long long frame = 0;
    for (auto _ : state) {
        // A sawtooth of 240 frames: from 0 up to 239 / 60 = 3.98, then straight back to 0. Frame 7
        // (0.117) is the first above the walking threshold and frame 151 (2.517) the first above
        // the running one.
        float speed = static_cast<float>(frame++ % 240) / 60.f; // each zombie speeds up and stops again
        for (Animator* a : animators) a->setFloat("Speed", speed);
        // Steps the system directly rather than through scene.frame, so the time covers the
        // parameter writes and the animation alone.
        system.frameStep(1.f / 60.f);
    }
    state.counters["animators"] = count;
}
BENCHMARK(HordeFrame)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace grim
