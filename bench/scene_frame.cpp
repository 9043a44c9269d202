// One frame of a scene full of components with trivial steps: the cost the runtime itself adds.
#include <benchmark/benchmark.h>

#include "platform/Scene.h"

namespace grim {

class Idler : public Component {
    GRIM_COMPONENT(Idler, Component)
public:
    int counter = 0;

protected:
    void update() override { ++counter; }
};
GRIM_REGISTER(Idler) {}

namespace {

void FrameOfComponents(benchmark::State& state) {
    Scene scene;
    const int components = static_cast<int>(state.range(0));
    for (int i = 0; i < components / 10; ++i) {
        GameObject& o = scene.createObject("Object");
        for (int k = 0; k < 10; ++k) o.addComponent<Idler>();
    }
    scene.begin();
    for (auto _ : state) scene.frame(1.f / 60.f);
    state.counters["components"] = components;
}
BENCHMARK(FrameOfComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace grim
