#pragma once
// Shows the skippable and the rewarded video through the advertising service's listener style. It pays
// nothing itself: a Money wallet listening in the same scene pays a finished rewarded video.
//
// ShowRewardedVideo is one request: shown at once when the rewarded placement is ready, or else on the
// placement's next ready notice, and not again after that until the next request. The component listens
// from its first request on (registered once) and stops when it goes.
#include <string>

#include "platform/Component.h"
#include "platform/ads/AdService.h"

namespace grim {

class AdsR2 : public Component, public AdListener {
    GRIM_COMPONENT(AdsR2, Component)
  public:
    std::string id = ads::kDefaultGameId;
    std::string myPlacementId = ads::kRewardedPlacement;
    std::string videoad = ads::kVideoPlacement;

    void Show();
    void ShowRewardedVideo();
    bool waitingForRewarded() const { return requested_; }

    void onAdReady(const std::string& placement) override;

  protected:
    void start() override;
    void onDestroy() override;

  private:
    bool requested_ = false;
};

} // namespace grim
