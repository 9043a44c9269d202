#pragma once
// Runs the game without a window: a scene at a fixed frame time (1/60 s) for a number of frames, following
// the game's scene changes, then a one-screen summary on standard output. Tests, benchmarks and soak runs
// use it. Who plays: nobody, the bot (--bot, BotPlayer) or a script of input (--input, InputScript); the
// end state can go to a JSON file as well (--state-out, StateDump).
//
// The summary, one "name  value" line each: scene, frames (with the game time of the last scene), time per
// frame (the wall clock; the only line that differs between two runs of the same seed), objects, live
// components, zombies killed (over the whole run), zombies left (alive in the last scene), player HP,
// ammunition (the drawn firearm's reserve/magazine), player died; for a bot run the look sensitivity it
// played with ("sensitivity"), the frames it held the trigger, its use taps and the longest it stayed in one
// spot while the level was still being played ("bot longest stay", game seconds); for a replay how much of the script
// was fed; whether the progress was saved ("progress saved", with the reason when it was not).
//
// A scene the game asks for loads in the background while the current one keeps running (SceneChanger);
// those frames count as frames of the run, and each of the load's worker steps is waited for, so the same
// run takes the same frames every time. A scene change that fails leaves the current scene running to
// the end of the run, which then says why ("scene change  failed: ...") and ends with status 1.
//
// The progress (the preference store) is saved at every end of a run, also after SIGTERM or SIGINT, which
// end the run after the frame they arrive in (the summary then says so). Exit status: 0 done; 1 a scene
// could not be loaded (the first, or a change of scene) or the end state not written; 2 the input
// script was refused; 3 the progress could not be saved at the end; otherwise, after SIGTERM or SIGINT,
// 128 + the signal's number (143, 130). The first of these that applies is the one given.
#include "app/AppOptions.h"
#include "app/GameContext.h"

namespace grim {

class HeadlessRunner {
public:
  static constexpr int kFailed = 1;
  static constexpr int kRefusedScript = 2;
  static constexpr int kNotSaved = 3;

  HeadlessRunner(GameContext& context, const AppOptions& options) : context_(context), options_(options) {}
  int run();

private:
    // The look sensitivity a bot run plays with, and where it came from.
    std::string lookSensitivityLine();
    // The run's exit status from what the run itself ended with and whether the progress was saved.
    static int exitStatus(int status, bool saved);
    // Saves the progress and gives the exit status.
    int finish(int status);

    GameContext& context_;
    const AppOptions& options_;
};

} // namespace grim
