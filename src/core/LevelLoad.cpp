/*
 * Carries one level load forward as a state machine: step() looks at stage_ and does one piece of
 * work, moving from reading through building, gathering and cutting to ready. Two futures bring
 * the workers' results back, and whatever touches world_ runs on the thread that calls step(). A
 * problem found while reading or building ends in fail(), which drops the world and gives the
 * shared handle the first reason. A handle that failed from outside ends the load too, at the next
 * step.
 */
#include "core/LevelLoad.h"

#include <algorithm>
#include <chrono>

namespace grim {

LevelLoad::LevelLoad(std::filesystem::path levelFile, std::string name, SceneServices services,
                     std::uint64_t seed, Vec2 screenSize, std::shared_ptr<SceneLoad> handle)
    : file_(std::move(levelFile)), name_(std::move(name)), services_(services), seed_(seed),
      screenSize_(screenSize), handle_(std::move(handle)) {
    // The lambda holds its own copy of the path and returns its result by value, so the worker
    // shares no member with this object.
    reading_ = std::async(std::launch::async, [file = file_] {
        ReadResult r;
        LevelWorld::read(file, r.level, r.error);
        return r;
    });
}

LevelLoad::~LevelLoad() {
    // A cut under way stops at its next tile; the futures then wait for their threads as they go.
    cutProgress_.stop = true;
    // A future that was never started, or was already emptied by get(), is not valid, and waiting
    // on it would be undefined behaviour.
    if (cutting_.valid()) cutting_.wait();
    if (reading_.valid()) reading_.wait();
}

// A wait of zero seconds only polls. The future must still be valid here, so get() may run only
// once its stage is over.
template <class T> bool LevelLoad::finished(std::future<T>& f, bool wait) {
    if (wait) f.wait();
    return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void LevelLoad::fail(std::vector<std::string> problems) {
    errors_ = std::move(problems);
    world_.reset();
    stage_ = Stage::Failed;
    std::string reason = "the scene \"" + name_ + "\" could not be loaded";
    if (!errors_.empty()) reason += ": " + errors_.front();
    handle_->fail(reason);
}

void LevelLoad::startBuilding() {
    read_ = reading_.get();
    if (!read_.error.empty()) return fail({read_.error});
    world_ = LevelWorld::create(file_, name_, services_, seed_, screenSize_);
    // The reader works on read_.level and errors_ across later steps, which is why both are
    // members and not locals.
    world_->startObjects(read_.level, errors_);
    stage_ = Stage::Building;
    handle_->advance(kReadProgress);
}

void LevelLoad::buildSome() {
    const Value* entries = read_.level.find("objects");
    const std::size_t all = entries && entries->isArray() ? entries->asArray().size() : 0;
    const bool made = world_->makeObjects(kEntriesPerStep);
    entriesMade_ += kEntriesPerStep;
    if (!made) {
        // With 40 entries, the first step gives 16 / 40 = 0.4 and so progress 0.1 + 0.3 * 0.4 =
        // 0.22. entriesMade_ grows by a full 16 even for a short slice, hence the cap at 1.
        const float part = all > 0 ? static_cast<float>(entriesMade_) / static_cast<float>(all) : 1.f;
        handle_->advance(kReadProgress + (kBuiltProgress - kReadProgress) * std::min(part, 1.f));
        return;
    }
    if (!world_->finishObjects()) return fail(std::move(errors_));
    // The parsed file can be freed only now, after finishObjects() has dropped the reader that
    // used it.
    read_ = {};
    stage_ = Stage::Gathering;
    handle_->advance(kBuiltProgress);
}

bool LevelLoad::step(bool waitForWorker) {
    // Replaced by a request for another scene: nothing more is done.
    if (handle_->failed() && stage_ != Stage::Failed) {
        stage_ = Stage::Failed;
        world_.reset();
        return false;
    }
    switch (stage_) {
    case Stage::Reading:
        if (!finished(reading_, waitForWorker)) return false;
        startBuilding();
        return true;
    case Stage::Building:
        buildSome();
        return true;
    case Stage::Gathering: {
        NavigationSystem& navigation = world_->navigation();
        // The captures are evaluated on the calling thread before the worker starts, so only the
        // cut itself runs there. The lambda is mutable so that the geometry can be moved out of
        // it.
        cutting_ = std::async(std::launch::async,
                              [geometry = navigation.gatherStaticGeometry(), settings = navigation.settings(),
                               progress = &cutProgress_]() mutable {
                                  return NavigationSystem::cut(std::move(geometry), settings, progress);
                              });
        stage_ = Stage::Cutting;
        handle_->advance(kGatheredProgress);
        return true;
    }
    case Stage::Cutting:
        if (!finished(cutting_, waitForWorker)) {
            // A cut half done shows as 0.45 + 0.4 * 0.5 = 0.65.
            handle_->advance(kGatheredProgress + (kCutProgress - kGatheredProgress) * cutProgress_.part());
            return false;
        }
        world_->navigation().install(cutting_.get());
        stage_ = Stage::Ready;
        handle_->advance(SceneLoad::kLoadedProgress);
        return true;
    case Stage::Ready:
    case Stage::Failed:
    case Stage::Taken:
        return false;
    }
    return false;
}

void LevelLoad::stepFor(double budgetMs) {
    const auto started = std::chrono::steady_clock::now();
    // The clock is read after a step, so one step is tried however small the budget, and a long
    // one can overrun it.
    while (step() && !ready() && !failed())
        if (std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count() >=
            budgetMs)
            return;
}

std::unique_ptr<LevelWorld> LevelLoad::take() {
    if (stage_ != Stage::Ready) return nullptr;
    // Leaving Ready makes a second call return nullptr instead of handing out the emptied pointer
    // as a level.
    stage_ = Stage::Taken;
    return std::move(world_);
}

} // namespace grim
