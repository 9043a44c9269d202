#pragma once
// Carries out the game's scene requests for a loop (the desktop's and the headless runner's): after each
// frame it starts the load of a requested scene (LevelLoad, dropping one under way: the last request wins),
// carries the running load on by one step, and hands over the level once it has loaded whole. A load that
// fails leaves the current scene running: every problem goes to the log and the reason to the current
// scene's warning line (the text tagged "TextWarn"), and the load's handle says it failed, so the menu that
// started it can come back.
#include <memory>

#include "app/GameContext.h"

namespace grim {

class Overlay;

class SceneChanger {
  public:
    static constexpr float kWarningSeconds = 6;
    // The main-thread time a frame gives the load when the worker is not waited for.
    static constexpr double kStepBudgetMs = 6;

    // `waitForWorker`: each step waits for the worker (a run that must take the same frames every time).
    SceneChanger(GameContext& context, Overlay* overlay, bool waitForWorker)
        : context_(context), overlay_(overlay), waitForWorker_(waitForWorker) {}
    ~SceneChanger(); // a load under way stops, and its worker is waited for

    // After a frame of `current`: the level to switch to when one has loaded (not begun yet; switchTo).
    std::unique_ptr<LevelWorld> afterFrame(Scene& current, Vec2 screenSize);
    // Removes `world`'s level, then begins `next` in its place, and ends the load that made it.
    void switchTo(std::unique_ptr<LevelWorld>& world, std::unique_ptr<LevelWorld> next);

    bool loading() const { return load_ != nullptr; }
    // Loads that failed in this run, and why the last one did.
    int failures() const { return failures_; }
    const std::string& lastFailure() const { return lastFailure_; }

  private:
    void reportFailure(Scene& current, const std::string& reason);

    GameContext& context_;
    Overlay* overlay_;
    bool waitForWorker_;
    std::unique_ptr<LevelLoad> load_;
    std::shared_ptr<SceneLoad> switching_; // the handle of the level being switched to
    int failures_ = 0;
    std::string lastFailure_;
};

} // namespace grim
