/*
 * Plays a scene as fast as the machine allows, with the same game time for each frame, and prints
 * what came of it. The frame limit and the game's own wish to quit are both looked at before a
 * frame, so a run can end early.
 */
#include "app/HeadlessRunner.h"

#include <chrono>
#include <cstdio>

namespace grim {

int HeadlessRunner::run() {
    auto name = context_.sceneNamed(options_.scene);
    if (!name) return 1;
    std::unique_ptr<LevelWorld> world = context_.loadLevel(*name, {1280, 720}, nullptr);
    if (!world) return 1;
    // Zero is a real count: the level begins, no frame runs and the summary still comes. Only a
    // negative value means 600, which is 10 s at 1/60 s a frame.
    const int frames = options_.frames >= 0 ? options_.frames : 600;

    const auto started = std::chrono::steady_clock::now();
    world->begin();
    int done = 0;
    for (; done < frames && !context_.switcher().quitRequested(); ++done) {
        world->scene().frame(AppOptions::kFixedFrameTime);
        if (auto next = context_.switcher().takeRequest()) {
            // The old level goes before the next comes: nothing of it must see the new one.
            world.reset();
            world = context_.loadLevel(*next, {1280, 720}, nullptr);
            if (!world) return 1;
            world->begin();
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    const Scene& scene = world->scene();
    std::size_t objects = 0;
    scene.forEachObject([&](GameObject&) { ++objects; });
    std::printf("scene            %s\n", scene.name().c_str());
    std::printf("frames           %d (%.2f s of game time in this scene)\n", done, scene.time().time);
    std::printf("objects          %zu\n", objects);
    std::printf("live components  %zu\n", scene.liveComponentCount());
    // Guards the division for a run of no frames.
    std::printf("time per frame   %.4f ms\n", done > 0 ? seconds * 1000.0 / done : 0.0);
    context_.save();
    return 0;
}

} // namespace grim
