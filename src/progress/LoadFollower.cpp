/*
 * Holds a shared handle to one load and is polled once per frame, moving to another handle only
 * after the held load has failed.
 */
#include "progress/LoadFollower.h"

#include <algorithm>

#include "platform/SceneDirector.h"
#include "platform/SceneLoad.h"

namespace grim {

void LoadFollower::follow(const SceneDirector& scenes) { load_ = scenes.currentLoad(); }

LoadFollower::Step LoadFollower::step(const SceneDirector& scenes) {
    if (load_ && load_->failed()) {
        // Replaced by a request for another scene: the panel follows that load instead.
        const auto next = scenes.currentLoad();
        // The service's current load may still be the failed one, so only a different load that is
        // not done is worth following.
        if (!next || next == load_ || next->done()) {
            Step failed{load_->progress(), load_->reason()};
            load_.reset();
            return failed;
        }
        load_ = next;
    }
    const float progress = load_ ? load_->progress() : scenes.loadProgress();
    return {std::min(progress, SceneLoad::kLoadedProgress), std::nullopt};
}

} // namespace grim
