#pragma once
// The advertising service the game shows videos through. Two call styles reach the same service: listeners
// told of readiness and of each video's end, and placement content shown with an optional finish callback.
//
// Nothing is reported from inside show(): providers post their notices, and the scene delivers them at the
// start of its next frame (deliver()), so listeners and callbacks always run on the main loop between
// frames. A listener removed before delivery hears nothing more; a callback whose owner went away must
// check for itself (see AdsR1).
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace grim {

// How a shown video ended.
enum class VideoResult { Failed = 0, Skipped = 1, Finished = 2 };

namespace ads {
inline constexpr char kRewardedPlacement[] = "rewardedVideo";
inline constexpr char kVideoPlacement[] = "video";
// The game identifier components pass when they initialise the service; a level may set another.
inline constexpr char kDefaultGameId[] = "grimlight-local";
} // namespace ads

class AdListener {
  public:
    virtual ~AdListener() = default;
    virtual void onAdReady(const std::string& placement) {}
    virtual void onAdError(const std::string& text) {}
    virtual void onAdStarted(const std::string& placement) {}
    virtual void onAdFinished(const std::string& placement, VideoResult result) {}
};

// What a placement holds (placement-content style); only showable video content is shown.
struct PlacementContent {
    std::string placement;
    bool showableVideo = false;
};

// A video being played, for a panel that shows it.
struct AdPlayback {
    std::string placement;
    float remaining = 0; // seconds until it ends by itself
    bool canSkip = false;
};

class AdService {
  public:
    using FinishCallback = std::function<void(VideoResult)>;
    virtual ~AdService() = default;

    virtual void initialise(const std::string& gameId, bool testMode) = 0;
    virtual bool isReady(const std::string& placement) const = 0;
    // Shows a ready placement; one that is not ready shows nothing and reports an error.
    void show(const std::string& placement);

    // Adding a listener twice keeps one registration.
    void addListener(AdListener* listener);
    void removeListener(AdListener* listener);

    // Placement-content style: the content of a ready placement, and showing it.
    virtual std::optional<PlacementContent> content(const std::string& placement) const;
    void showContent(const PlacementContent& content, FinishCallback onFinish = {});

    // The video playing now, if any, and ending it early (as skipped) from its panel.
    virtual std::optional<AdPlayback> playback() const { return std::nullopt; }
    virtual void skip() {}
    virtual void close() {}

    // Called by the scene once per frame before anything else: the provider's clock, then the notices.
    virtual void advance(float dt) {}
    void deliver();

  protected:
    // Starts a ready placement's video; its end is posted later with postFinished.
    virtual void play(const std::string& placement) = 0;
    void postReady(const std::string& placement);
    void postError(const std::string& text);
    void postStarted(const std::string& placement);
    void postFinished(const std::string& placement, VideoResult result);

  private:
    enum class Kind { Ready, Error, Started, Finished };
    struct Notice {
        Kind kind;
        std::string text;
        VideoResult result = VideoResult::Failed;
    };
    struct Waiting {
        std::string placement;
        FinishCallback onFinish;
    };
    void tellListeners(const Notice& notice);

    std::vector<AdListener*> listeners_;
    std::deque<Notice> notices_;
    std::vector<Waiting> callbacks_;
};

// The scene's stand-in: nothing is ever ready, so nothing is shown.
class NullAds : public AdService {
  public:
    void initialise(const std::string&, bool) override {}
    bool isReady(const std::string&) const override { return false; }

  protected:
    void play(const std::string&) override {}
};

} // namespace grim
