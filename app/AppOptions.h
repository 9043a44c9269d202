#pragma once
// What the command line asks of a run: headless or in a window, which scene, how many frames, where the
// data lives, who plays a headless run (the bot or a script of input), where its end state goes, and the
// window's and the capture's settings. The screen settings the command line leaves out are the player's
// stored ones.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Display.h"

namespace grim {

struct AppOptions {
    bool headless = false;
    std::string scene;        // a name or a build number; empty: scene 0
    int frames = -1;          // frames to run; -1: headless 600, windowed until closed
    std::uint64_t seed = 1;
    std::string dataDir;
    std::string contentDir;

    // Headless play
    bool bot = false;          // the game plays itself through the input layer
    std::string inputFile;     // a script of input to replay (InputScript.h describes the format)
    std::string stateOutFile;  // where the end state goes as JSON

    // Window (given only when named on the command line; they win over the stored choices for the run)
    std::optional<bool> fullscreen;
    std::optional<int> width, height;
    std::optional<bool> vsync;
    bool showFps = false;
    SafeAreaInsets safeArea; // --safe-area: try a phone's notch on the desktop
    bool fixedFrameTime = false; // windowed, but every frame 1/60 s of game time (captures that repeat)

    // Captures
    std::string screenshotFile; // written after frame `screenshotAt`
    int screenshotAt = -1;

    static constexpr float kFixedFrameTime = 1.f / 60.f;
};

} // namespace grim
