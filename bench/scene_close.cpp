// Taking objects out of a scene: closing a level with many top-level objects, and removing them all in one
// frame. Each object carries a component that has run (awake, enable, start, update), as in a played level.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/Scene.h"

namespace grim {

class Lingerer : public Component {
    GRIM_COMPONENT(Lingerer, Component)
public:
    int frames = 0;

protected:
    void update() override { ++frames; }
    void onDestroy() override { frames = -1; }
};
GRIM_REGISTER(Lingerer) {}

// The same with a routine waiting in each, as a zombie's or a pick-up's.
class Waiter : public Component {
    GRIM_COMPONENT(Waiter, Component)
protected:
    void start() override { startRoutine("Wait", Wait()); }

private:
    Routine Wait() { co_await wait(1000); }
};
GRIM_REGISTER(Waiter) {}

namespace {

template <class C>
std::unique_ptr<Scene> playedScene(int objects) {
    auto scene = std::make_unique<Scene>();
    for (int i = 0; i < objects; ++i) scene->createObject("Object").addComponent<C>();
    scene->frame(1.f / 60.f);
    return scene;
}

template <class C>
void CloseScene(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Scene> scene = playedScene<C>(objects);
        state.ResumeTiming();
        scene.reset();
    }
    state.counters["objects"] = objects;
}
BENCHMARK(CloseScene<Lingerer>)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(CloseScene<Waiter>)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every other object removed in one frame (Scene::destroy, then the frame's removals).
void DestroyHalfInOneFrame(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Scene> scene = playedScene<Lingerer>(objects);
        std::vector<GameObject*> all;
        for (const auto& r : scene->roots()) all.push_back(r.get());
        state.ResumeTiming();
        for (std::size_t i = 0; i < all.size(); i += 2) scene->destroy(*all[i]);
        scene->frame(1.f / 60.f);
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = objects;
}
BENCHMARK(DestroyHalfInOneFrame)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace grim
