#include "platform/ads/LocalAds.h"

namespace grim {

namespace {
// Frame times add up with rounding: a countdown is over this close to its end.
constexpr float kSlack = 1e-4f;
} // namespace

LocalAds::Timing LocalAds::timingOf(const std::string& placement) {
    if (placement == ads::kVideoPlacement) return {5, 2};
    return {8, 1e9f};
}

void LocalAds::initialise(const std::string&, bool) {
    if (initialised_) return; // several components initialise the one service
    initialised_ = true;
    for (const char* p : {ads::kRewardedPlacement, ads::kVideoPlacement})
        untilReady_[p] = kReadyDelay;
}

bool LocalAds::isReady(const std::string& placement) const {
    auto it = ready_.find(placement);
    return !playing_ && it != ready_.end() && it->second;
}

std::optional<AdPlayback> LocalAds::playback() const {
    if (!playing_) return std::nullopt;
    const Timing t = timingOf(playing_->placement);
    return AdPlayback{playing_->placement, t.length - playing_->played,
                      playing_->played + kSlack >= t.skipAfter};
}

void LocalAds::play(const std::string& placement) {
    ready_[placement] = false;
    playing_ = Playing{placement};
    postStarted(placement);
}

void LocalAds::skip() {
    if (auto p = playback(); p && p->canSkip) end(VideoResult::Skipped);
}

void LocalAds::close() {
    if (playing_) end(VideoResult::Skipped);
}

void LocalAds::end(VideoResult result) {
    const std::string placement = playing_->placement;
    playing_.reset();
    untilReady_[placement] = kReadyAgainDelay;
    postFinished(placement, result);
}

void LocalAds::advance(float dt) {
    if (dt < 0 || dt != dt) dt = 0;
    for (auto it = untilReady_.begin(); it != untilReady_.end();) {
        it->second -= dt;
        if (it->second > kSlack) {
            ++it;
            continue;
        }
        ready_[it->first] = true;
        postReady(it->first);
        it = untilReady_.erase(it);
    }
    // After the loading clocks, so a video's end starts its placement's clock from the next frame.
    if (playing_) {
        playing_->played += dt;
        if (playing_->played + kSlack >= timingOf(playing_->placement).length) end(VideoResult::Finished);
    }
}

} // namespace grim
