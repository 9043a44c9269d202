#pragma once
// One level loading in the background while the current scene keeps running. The work goes in steps, each
// carried on by step() after a frame of the running scene, so that no frame waits long:
//   1. the file is read and parsed on a worker thread (it touches nothing but the file);
//   2. the level's objects are made on the main thread, kEntriesPerStep top-level entries a step (templates,
//      animator controllers and data assets are looked up there, by the same thread as the running scene,
//      so the libraries need no lock);
//   3. the static geometry is gathered on the main thread and the navigation mesh's first cut runs on a
//      worker thread (it sees only its own copy of the triangles);
//   4. the cut is installed on the main thread; the level is then ready: whoever runs scenes takes it,
//      removes the old scene and begins this one (which does not cut again).
// The handle (SceneLoad) follows it: progress rises from 0 to 0.9 over the steps, and a level that does not
// load (a bad file, a missing template or asset) ends it failed with the first problem as the reason; every
// problem goes to the log. A load dropped before the end stops its worker and waits for it.
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "core/LevelWorld.h"
#include "platform/SceneLoad.h"
#include "platform/navigation/NavigationSystem.h"

namespace grim {

class LevelLoad {
  public:
    // Top-level entries of the level file made into objects per step (Level1: 113, in 8 steps).
    static constexpr std::size_t kEntriesPerStep = 16;
    // Progress at the end of each step.
    static constexpr float kReadProgress = 0.1f;
    static constexpr float kBuiltProgress = 0.4f;
    static constexpr float kGatheredProgress = 0.45f;
    static constexpr float kCutProgress = 0.85f;

    // Starts reading `levelFile` for the scene `name` with `services` (see LevelWorld::load).
    LevelLoad(std::filesystem::path levelFile, std::string name, SceneServices services, std::uint64_t seed,
              Vec2 screenSize, std::shared_ptr<SceneLoad> handle);
    ~LevelLoad();
    LevelLoad(const LevelLoad&) = delete;
    LevelLoad& operator=(const LevelLoad&) = delete;

    // Carries the load on by one main-thread step, if the worker is done with what it had to do first.
    // `waitForWorker`: wait for it instead (a run that must go the same way every time, like the headless
    // runner's, takes the same number of frames to load whatever the machine).
    // True when it did a step; false when it waits for the worker or has ended.
    bool step(bool waitForWorker = false);
    // Steps on while the steps taken so far in this call took less than `budgetMs` of the wall clock and
    // the worker is not awaited: a front end with a clock loads in fewer frames, none of them long.
    void stepFor(double budgetMs);
    // Loaded whole: take() gives the level, not begun yet.
    bool ready() const { return stage_ == Stage::Ready; }
    bool failed() const { return stage_ == Stage::Failed; }
    std::unique_ptr<LevelWorld> take();

    const std::shared_ptr<SceneLoad>& handle() const { return handle_; }
    // Every problem found, for the log.
    const std::vector<std::string>& errors() const { return errors_; }

  private:
    enum class Stage { Reading, Building, Gathering, Cutting, Ready, Failed, Taken };
    struct ReadResult {
        Value level;
        std::string error;
    };

    template <class T> static bool finished(std::future<T>& f, bool wait);
    void fail(std::vector<std::string> problems);
    void startBuilding();
    void buildSome();

    std::filesystem::path file_;
    std::string name_;
    SceneServices services_;
    std::uint64_t seed_;
    Vec2 screenSize_;
    std::shared_ptr<SceneLoad> handle_;
    Stage stage_ = Stage::Reading;
    std::vector<std::string> errors_;
    ReadResult read_; // the parsed file, while its objects are made
    std::size_t entriesMade_ = 0;
    std::unique_ptr<LevelWorld> world_; // after read_: it goes first
    NavMeshCutProgress cutProgress_;
    std::future<ReadResult> reading_;
    std::future<NavMeshCutPtr> cutting_; // last: it goes (and is waited for) first
};

} // namespace grim
