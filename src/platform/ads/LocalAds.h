#pragma once
// The game's own advertising provider: no network, a placeholder "video" that a panel in the level shows
// (see AdPanel) with a countdown. "rewardedVideo" and "video" become ready a moment after initialise and
// again a while after each show. A "video" may be skipped once it has played a little; a "rewardedVideo"
// may not. Closing the panel ends any video early, as skipped.
#include <map>
#include <optional>

#include "platform/ads/AdService.h"

namespace grim {

class LocalAds : public AdService {
  public:
    static constexpr float kReadyDelay = 1;      // seconds from initialise to the first ready notice
    static constexpr float kReadyAgainDelay = 3; // from a video's end to the next ready notice
    struct Timing {
        float length;    // seconds the placeholder plays
        float skipAfter; // seconds before Skip is offered; above length when it never is
    };
    static Timing timingOf(const std::string& placement);

    void initialise(const std::string& gameId, bool testMode) override;
    bool isReady(const std::string& placement) const override;
    std::optional<AdPlayback> playback() const override;
    void skip() override;
    void close() override;
    void advance(float dt) override;

  protected:
    void play(const std::string& placement) override;

  private:
    void end(VideoResult result);

    bool initialised_ = false;
    std::map<std::string, float> untilReady_; // placements loading: seconds left
    std::map<std::string, bool> ready_;
    struct Playing {
        std::string placement;
        float played = 0;
    };
    std::optional<Playing> playing_;
};

} // namespace grim
