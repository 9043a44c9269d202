#pragma once
// Runs the game without a window: a scene at a fixed frame time (1/60 s) for a number of frames, following
// the game's scene changes, then a summary on standard output. Tests, benchmarks and soak runs use it.
#include "app/AppOptions.h"
#include "app/GameContext.h"

namespace grim {

class HeadlessRunner {
public:
    HeadlessRunner(GameContext& context, const AppOptions& options) : context_(context), options_(options) {}
    int run();

private:
    GameContext& context_;
    const AppOptions& options_;
};

} // namespace grim
