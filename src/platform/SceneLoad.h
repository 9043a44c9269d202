#pragma once
// One load of a scene, as the game sees it while the current scene keeps running: how far it is (0 to 0.9
// while it loads, as the loading panels show it; 1 once the new scene runs), whether it has ended and, when
// it failed, why. Whoever carries the load out writes it; menus and panels read it. Only the main loop
// touches it, so it needs no lock.
#include <algorithm>
#include <string>

namespace grim {

class SceneLoad {
  public:
    static constexpr float kLoadedProgress = 0.9f; // all loaded, waiting only for the switch

    explicit SceneLoad(std::string scene) : scene_(std::move(scene)) {}

    const std::string& scene() const { return scene_; }
    // Never falls: a step reported lower than an earlier one is ignored.
    float progress() const { return progress_; }
    // Ended: the new scene has taken over, or the load failed.
    bool done() const { return done_; }
    bool failed() const { return failed_; }
    // Why it failed (the first problem found), empty otherwise.
    const std::string& reason() const { return reason_; }

    // ---- for whoever carries the load out ----
    void advance(float progress) {
        if (!done_) progress_ = std::max(progress_, std::min(progress, kLoadedProgress));
    }
    void finish() {
        if (done_) return;
        progress_ = 1;
        done_ = true;
    }
    void fail(std::string reason) {
        if (done_) return;
        done_ = failed_ = true;
        reason_ = std::move(reason);
    }

  private:
    std::string scene_;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
    std::string reason_;
};

} // namespace grim
