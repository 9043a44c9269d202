#pragma once
// Shows videos through the advertising service's placement-content style, waiting until the placement is
// ready: ShowAd polls for the skippable video every kPollSeconds, ShowAdNagrada for the rewarded one
// every frame. Either keeps one request: a tap while one is waiting starts nothing more.
//
// A rewarded video watched to the end (AdFinished) pays kReward of the second currency: it is added to
// `SC`, the copy read when the component starts, and to the scene's live wallet (or the stored balance
// when the scene has none; a Money wallet pays the video itself), so the wallet's next frame shows it and
// stores it rather than writing the old balance over it. The outcome is shown on `status` when it is set.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Routine.h"
#include "platform/ads/AdService.h"

namespace grim {

class Text;

class AdsR1 : public Component {
    GRIM_COMPONENT(AdsR1, Component)
  public:
    static constexpr std::int32_t kReward = 250;
    static constexpr float kPollSeconds = 0.25f;
    static constexpr float kStatusSeconds = 4; // how long an outcome stays on `status`
    static constexpr char kRewardGiven[] = "Reward given: +250";
    static constexpr char kSkipped[] = "Video skipped: no reward";
    static constexpr char kUnavailable[] = "No video available right now";

    std::string gameId = ads::kDefaultGameId;
    std::string placementId = ads::kVideoPlacement;
    std::string myPlacementId = ads::kRewardedPlacement;
    bool testMode = true;
    std::int32_t SC = 0;       // a copy of the second-currency balance
    ComponentRef<Text> status; // the line that tells the player what came of a video

    void ShowAd();
    void ShowAdNagrada();
    void AdFinished(VideoResult result);

  protected:
    void start() override;
    void onDisable() override; // its routines end with it

  private:
    bool polling_ = false, pollingRewarded_ = false; // a request is waiting for its placement
    Routine showWhenReady(std::string placement, bool rewarded);
    void say(const char* text);

    // Callbacks held by the service outlive nothing: they check this first.
    std::shared_ptr<AdsR1*> self_ = std::make_shared<AdsR1*>(this);
};

} // namespace grim
