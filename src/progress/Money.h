#pragma once
// A wallet whose level data gives the starting balances: when it comes to life it reads both balances
// from the protected store with its own values as the defaults, then shows and stores them every frame.
// It is also where a watched rewarded video pays: OnVideoFinished credits the second currency for a video
// watched to the end, and stores and saves the balance at once.
#include <cstdint>
#include <string>

#include "progress/Wallet.h"

namespace grim {

class Text;

// How a shown video ended, as the advertising service reports it.
enum class VideoResult { Failed = 0, Skipped = 1, Finished = 2 };

class Money : public Wallet {
    GRIM_COMPONENT(Money, Wallet)
  public:
    static constexpr std::int32_t kVideoReward = 250;
    static constexpr char kDefaultPlacement[] = "rewardedVideo";

    std::int32_t Moneys = 0;    // coins; the level's value is the balance when nothing is stored
    std::int32_t MoneysSer = 0; // the second currency; likewise
    ComponentRef<Text> tx, tx2;
    std::string id;                                // the advertising service's game identifier
    std::string myPlacementId = kDefaultPlacement; // the rewarded placement

    // A shown video has ended (any placement): a finished one pays kVideoReward of the second currency.
    void OnVideoFinished(const std::string& placementId, VideoResult result);

  protected:
    void awake() override;
    void update() override;
};

} // namespace grim
