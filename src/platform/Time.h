#pragma once
// Game time as the frame loop advances it. Only the front end reads the wall clock; everything else
// is fed a frame time, so a test or the headless runner replays exactly.

namespace grim {

struct GameTime {
    float deltaTime = 0;            // scaled time of this frame (or of this fixed step, inside one)
    float unscaledDeltaTime = 0;    // real time of this frame
    float timeScale = 1;            // 1 normal, 0.1 paused, 0.5 while the shop is open
    float fixedDeltaTime = 0.02f;   // game seconds per fixed physics step
    double time = 0;                // scaled seconds since the scene started (the game clock)
    double unscaledTime = 0;        // real seconds since the scene started
    long long frameCount = 0;       // frames completed
    float maximumDeltaTime = 0.3333f; // a stalled frame counts as at most this much scaled time
    bool inFixedStep = false;
};

} // namespace grim
