#pragma once
// A wallet whose level data gives the starting balances: when it comes to life it reads both balances
// from the protected store with its own values as the defaults, then shows and stores them every frame.
//
// It is also where a watched rewarded video pays: it listens to the advertising service from its start
// (registered once) and ShowRewardedVideo shows the rewarded placement when it is ready. Only a rewarded
// video watched to the end pays kVideoReward of the second currency; a skippable video never pays, and
// a skipped or failed one pays nothing. The reward is added to the live balance and stored and saved at
// once.
#include <cstdint>
#include <string>

#include "platform/ads/AdService.h"
#include "progress/Wallet.h"

namespace grim {

class Text;

class Money : public Wallet, public AdListener {
    GRIM_COMPONENT(Money, Wallet)
  public:
    static constexpr std::int32_t kVideoReward = 250;
    static constexpr char kDefaultPlacement[] = "rewardedVideo";

    std::int32_t Moneys = 0;    // coins; the level's value is the balance when nothing is stored
    std::int32_t MoneysSer = 0; // the second currency; likewise
    ComponentRef<Text> tx, tx2;
    std::string id = ads::kDefaultGameId;          // the advertising service's game identifier
    std::string myPlacementId = kDefaultPlacement; // the rewarded placement

    // Shows the rewarded placement if the service has it ready; otherwise does nothing.
    void ShowRewardedVideo();
    // A shown video has ended: a finished rewarded video pays kVideoReward of the second currency.
    void OnVideoFinished(const std::string& placementId, VideoResult result);
    void creditSecondCurrency(std::int64_t amount) override;
    bool paysVideosItself() const override { return true; }

    void onAdFinished(const std::string& placement, VideoResult result) override {
        OnVideoFinished(placement, result);
    }

  protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
};

} // namespace grim
