// Rewarded videos: the wallet that listens and pays, the component that shows on the next ready notice,
// the one that waits for its placement, the game's own provider and its screen, and the shop's reward
// button in Level1.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/PrefKeys.h"
#include "core/ProtectedPrefs.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/ads/LocalAds.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/AdsR1.h"
#include "progress/AdsR2.h"
#include "progress/Money.h"
#include "progress/MoneyIvent.h"
#include "support/ScriptedAds.h"
#include "ui/AdPanel.h"
#include "weapons/ShippedLevelRig.h"

namespace grim::test {
namespace {

// Follows a rewarded video from the request through the show to the payment. A scripted provider
// is used first: the test makes a placement ready, has a component ask for it, ends the video with
// a chosen result and runs frames so that the wallet and the store can catch up. The provider the
// game itself uses is then stepped by hand to check its timing, its skip rule and its delayed
// delivery. The last test joins the parts in Level1, from the shop button to the stored balance.
constexpr float kFrame = 0.05f;
constexpr auto kRewarded = ads::kRewardedPlacement;
constexpr auto kVideo = ads::kVideoPlacement;

struct AdsRig {
    // The scene stays last in this struct because it is given pointers to the logger, the store
    // and the ads. Members are destroyed in reverse order, so those three outlive it.
    MemoryLogger log;
    PreferenceStore prefs;
    ProtectedPrefs stored{prefs};
    ScriptedAds ads;
    Scene scene{"Ads", SceneServices{.log = &log, .prefs = &prefs, .ads = &ads}};

    void frames(int n = 1) {
        for (int i = 0; i < n; ++i)
            scene.frame(kFrame);
    }
    int storedSer() { return stored.GetInt(prefkeys::kMoneySer); }
};

TEST(AdsMoney, ListensOnceAndPaysOnlyAFinishedRewardedVideo) {
    struct Case {
        const char* placement;
        VideoResult result;
        int paid;
    };
    for (const Case& c :
         {Case{kRewarded, VideoResult::Finished, 250}, Case{kRewarded, VideoResult::Skipped, 0},
          Case{kRewarded, VideoResult::Failed, 0}, Case{kVideo, VideoResult::Finished, 0}}) {
        SCOPED_TRACE(std::string(c.placement) + " " + std::to_string(int(c.result)));
        AdsRig rig;
        auto& wallet = rig.scene.createObject("Wallet").addComponent<Money>();
        wallet.MoneysSer = 10;
        rig.frames();
        // The comparison is with a list of one pair, so a second initialise call would fail it as
        // surely as a wrong game id.
        EXPECT_EQ(rig.ads.initialised,
                  (std::vector<std::pair<std::string, bool>>{{ads::kDefaultGameId, false}}));
        rig.ads.makeReady(kRewarded);
        rig.ads.makeReady(kVideo);
        rig.frames();
        // One side is made a std::string so that the texts are compared; with two const char* the
        // test would compare addresses.
        if (c.placement == std::string(kRewarded))
            wallet.ShowRewardedVideo();
        else
            rig.ads.show(c.placement); // a skippable video shown by another component
        ASSERT_EQ(rig.ads.shown, std::vector<std::string>{c.placement});
        EXPECT_EQ(wallet.MoneysSer, 10) << "nothing is paid inside show()";
        rig.ads.finish(c.result);
        rig.frames();
        EXPECT_EQ(wallet.MoneysSer, 10 + c.paid);
        EXPECT_EQ(rig.storedSer(), 10 + c.paid);
    }
}

// The first request comes with nothing ready and the second with only the skippable placement
// ready, which must not count as readiness for the rewarded one.
TEST(AdsMoney, NothingShowsUntilTheRewardedVideoIsReady) {
    AdsRig rig;
    auto& wallet = rig.scene.createObject("Wallet").addComponent<Money>();
    rig.frames();
    wallet.ShowRewardedVideo();
    rig.ads.makeReady(kVideo);
    wallet.ShowRewardedVideo();
    EXPECT_TRUE(rig.ads.shown.empty());
}

TEST(AdsMoney, TwoFinishedVideosPayFiveHundredAndTheStoreFollowsNextFrame) {
    AdsRig rig;
    auto& wallet = rig.scene.createObject("Wallet").addComponent<Money>();
    rig.frames();
    for (int i = 0; i < 2; ++i) {
        rig.ads.makeReady(kRewarded);
        wallet.ShowRewardedVideo();
        rig.ads.finish(VideoResult::Finished);
    }
    // No frame has run since the videos ended, so the store still holds nothing. The next frame
    // brings both payments, 2 x 250, and the frame after it must not add them again.
    EXPECT_EQ(rig.storedSer(), 0);
    rig.frames();
    EXPECT_EQ(wallet.MoneysSer, 500);
    EXPECT_EQ(rig.storedSer(), 500);
    rig.frames();
    EXPECT_EQ(rig.storedSer(), 500);
}

// A request waits for a ready notice if the placement is not ready yet, and is used up by the
// show. Three taps before the notice therefore give one video, and the two notices after the video
// has ended give none.
TEST(AdsR2Shows, OneRequestShowsOnceHoweverManyReadyNoticesAndTaps) {
    struct Case {
        bool readyFirst; // the placement is ready when the player taps
        int taps;
    };
    for (const Case& c : {Case{true, 1}, Case{false, 1}, Case{false, 3}}) {
        SCOPED_TRACE(std::to_string(c.readyFirst) + " taps " + std::to_string(c.taps));
        AdsRig rig;
        auto& ads = rig.scene.createObject("Ads").addComponent<AdsR2>();
        rig.frames();
        // The comma keeps both calls under the if: the placement becomes ready and a frame runs
        // before the tap. The mirrored line below does the same after the tap.
        if (c.readyFirst) rig.ads.makeReady(kRewarded), rig.frames();
        for (int i = 0; i < c.taps; ++i)
            ads.ShowRewardedVideo();
        rig.frames();
        if (!c.readyFirst) rig.ads.makeReady(kRewarded), rig.frames();
        EXPECT_EQ(rig.ads.shown, std::vector<std::string>{kRewarded});
        // The video ends and the placement is ready again: no new request, nothing shown.
        rig.ads.finish(VideoResult::Finished);
        rig.ads.makeReady(kRewarded);
        rig.frames(2);
        rig.ads.makeReady(kRewarded);
        rig.frames();
        EXPECT_EQ(rig.ads.shown.size(), 1u);
    }
}

TEST(AdsR2Shows, ShowAsksForTheSkippableVideo) {
    AdsRig rig;
    auto& ads = rig.scene.createObject("Ads").addComponent<AdsR2>();
    rig.frames();
    rig.ads.makeReady(kVideo);
    // No frame runs between this call and the check, so with the placement ready the video has to
    // be shown inside the call.
    ads.Show();
    EXPECT_EQ(rig.ads.shown, std::vector<std::string>{kVideo});
}

TEST(AdsR1Waits, ShowAdPollsEveryQuarterSecondAndShowsOnTheFirstPollAfterReady) {
    // Frames of 0.05 s: the tap polls at once, then every fifth frame; ready before frame `readyAtFrame`
    // runs, shown on the first poll from then on.
    struct Case {
        int readyAtFrame;
        int shownAtFrame;
    };
    for (const Case& c : {Case{1, 5}, Case{4, 5}, Case{5, 5}, Case{6, 10}, Case{12, 15}}) {
        SCOPED_TRACE(c.readyAtFrame);
        AdsRig rig;
        auto& ads = rig.scene.createObject("Ads").addComponent<AdsR1>();
        rig.frames();
        EXPECT_EQ(rig.ads.initialised,
                  (std::vector<std::pair<std::string, bool>>{{ads::kDefaultGameId, true}}));
        // Cleared so that questions asked while the component started are not counted with the
        // polls.
        rig.ads.readyQueries = 0;
        ads.ShowAd();
        ads.ShowAd(); // a second tap joins the first request
        for (int frame = 1; frame <= 20; ++frame) {
            // Added before the frame runs, so a placement ready at frame 5 is still caught by the
            // poll of frame 5, while one ready at frame 6 has to wait for frame 10.
            if (frame == c.readyAtFrame) rig.ads.ready.insert(kVideo);
            rig.frames();
            if (frame < c.shownAtFrame) {
                EXPECT_TRUE(rig.ads.shown.empty()) << "frame " << frame;
            }
        }
        // Checked after all 20 frames, so a second show would be seen too. The query count below
        // fixes the moment: shown at frame 10 means polls at the tap, frame 5 and frame 10, plus
        // two, five in all. A show one poll later, or a second routine started by the second tap,
        // would raise it.
        EXPECT_EQ(rig.ads.shown, std::vector<std::string>{kVideo});
        // The polls, and two more when it shows (the content and the show check the placement too).
        EXPECT_EQ(rig.ads.readyQueries, c.shownAtFrame / 5 + 1 + 2) << "one poll every 0.25 s, one routine";
    }
}

TEST(AdsR1Waits, ContentThatIsNotVideoShowsNothing) {
    AdsRig rig;
    auto& ads = rig.scene.createObject("Ads").addComponent<AdsR1>();
    // The placement will be ready, so this flag alone must hold the video back.
    rig.ads.showable = false;
    rig.frames();
    rig.ads.ready.insert(kRewarded);
    ads.ShowAdNagrada();
    rig.frames(3);
    EXPECT_TRUE(rig.ads.shown.empty());
}

TEST(AdsR1Waits, TheRewardReachesTheLiveWalletAndTheStatusLine) {
    struct Case {
        VideoResult result;
        int paid;
        const char* status;
    };
    for (const Case& c : {Case{VideoResult::Finished, 250, AdsR1::kRewardGiven},
                          Case{VideoResult::Skipped, 0, AdsR1::kSkipped},
                          Case{VideoResult::Failed, 0, AdsR1::kUnavailable}}) {
        SCOPED_TRACE(int(c.result));
        AdsRig rig;
        // This has to be in the store before the first frame, because the balances expected below
        // start from 40.
        rig.stored.SetInt(prefkeys::kMoneySer, 40);
        auto& wallet = rig.scene.createObject("Player").addComponent<MoneyIvent>();
        auto& line = rig.scene.createObject("Status").addComponent<Text>();
        auto& ads = rig.scene.createObject("Ads").addComponent<AdsR1>();
        ads.status = &line;
        rig.frames();
        EXPECT_EQ(ads.SC, 40);
        for (int tap = 0; tap < 3; ++tap)
            ads.ShowAdNagrada(); // one request however many taps
        // The line tells the player at once that no video is ready; the result of the video
        // replaces this text later.
        EXPECT_EQ(line.text, AdsR1::kUnavailable);
        rig.frames(2);
        rig.ads.ready.insert(kRewarded);
        // Only four frames, 0.2 s, have passed since the taps when the show is required, so this
        // request has to look for readiness more often than the quarter second of ShowAd().
        rig.frames(2);
        ASSERT_EQ(rig.ads.shown, std::vector<std::string>{kRewarded});
        rig.ads.finish(c.result);
        rig.frames(2);
        EXPECT_EQ(ads.SC, 40 + c.paid);
        EXPECT_EQ(wallet.MoneySer, 40 + c.paid);
        // The wallet writes its own balance to the store, so a reward added to the store alone
        // would be overwritten. That is why the wallet and the store must both show it.
        EXPECT_EQ(rig.storedSer(), 40 + c.paid) << "the wallet's own write keeps the reward";
        EXPECT_EQ(line.text, c.status);
        rig.ads.ready.insert(kRewarded);
        rig.frames(3);
        EXPECT_EQ(rig.ads.shown.size(), 1u) << "a request ends once shown";
    }
}

// Money listens to the provider itself and AdsR1 asked for the video, so both have a reason to
// react to the same finish. The player must still get 250 and not 500.
TEST(AdsR1Waits, AMoneyWalletIsNotPaidTwice) {
    AdsRig rig;
    auto& wallet = rig.scene.createObject("Wallet").addComponent<Money>();
    auto& ads = rig.scene.createObject("Ads").addComponent<AdsR1>();
    rig.frames();
    rig.ads.ready.insert(kRewarded);
    ads.ShowAdNagrada();
    rig.frames();
    rig.ads.finish(VideoResult::Finished);
    rig.frames(2);
    EXPECT_EQ(wallet.MoneysSer, 250);
    EXPECT_EQ(rig.storedSer(), 250);
}

TEST(AdsR1Waits, AFinishAfterTheComponentWentCallsNothing) {
    AdsRig rig;
    GameObject& holder = rig.scene.createObject("Ads");
    auto& ads = holder.addComponent<AdsR1>();
    rig.frames();
    rig.ads.ready.insert(kRewarded);
    ads.ShowAdNagrada();
    rig.frames();
    // The video is still running when its component is removed, and the result arrives only
    // afterwards. From here on the ads reference must not be used, since the object it belongs to
    // is gone.
    rig.scene.destroy(holder);
    rig.frames();
    rig.ads.finish(VideoResult::Finished);
    rig.frames();
    EXPECT_EQ(rig.storedSer(), 0) << "the callback found its component gone";
}

// The provider's clock with a fixed frame time: seconds are counted in whole frames of 0.1 s.
TEST(LocalProvider, CountsDownAndOffersSkipOnTime) {
    constexpr float dt = 0.1f;
    struct Case {
        const char* placement;
        int lengthFrames;
        int skipFrames; // -1: never offered
    };
    for (const Case& c : {Case{kVideo, 50, 20}, Case{kRewarded, 80, -1}}) {
        SCOPED_TRACE(c.placement);
        LocalAds ads;
        ads.initialise("id", false);
        EXPECT_FALSE(ads.isReady(c.placement));
        for (int i = 0; i < 10; ++i)
            ads.advance(dt);
        ASSERT_TRUE(ads.isReady(c.placement)) << "ready a second after initialise";
        ads.show(c.placement);
        EXPECT_FALSE(ads.isReady(c.placement));
        int frames = 0, skipOfferedAt = -1;
        // The limit of 200 frames ends the loop if a video never finishes; the longest one
        // expected takes 80.
        while (ads.playback() && frames < 200) {
            // Looked at before the clock advances, so the number is that of frames already played:
            // 20 frames of 0.1 s put the offer at two seconds.
            if (skipOfferedAt < 0 && ads.playback()->canSkip) skipOfferedAt = frames;
            ads.advance(dt);
            ++frames;
        }
        EXPECT_EQ(frames, c.lengthFrames);
        EXPECT_EQ(skipOfferedAt, c.skipFrames);
        // Stops one frame short of three seconds to show that the placement is not ready early;
        // the single step below completes the 30 frames.
        for (int i = 0; i < 29; ++i)
            ads.advance(dt);
        EXPECT_FALSE(ads.isReady(c.placement));
        ads.advance(dt);
        EXPECT_TRUE(ads.isReady(c.placement)) << "ready again three seconds after the end";
    }
}

// Keeps every result in the order it is heard, so a test can tell no call, one call and repeated
// calls apart.
struct Heard : AdListener {
    std::vector<std::pair<std::string, VideoResult>> finished;
    void onAdFinished(const std::string& placement, VideoResult result) override {
        finished.emplace_back(placement, result);
    }
};

// A skip before the offer is ignored and the video plays on: after 10 frames the skippable one has
// run one second of the two it needs, and the rewarded one refuses even after 60. Closing works
// after a single frame. The result heard in either case is Skipped, which earns nothing.
TEST(LocalProvider, SkipOnlyWhenOfferedCloseAlwaysAndBothAreSkipped) {
    struct Case {
        const char* placement;
        int framesPlayed;
        bool close; // else Skip
        bool ends;
    };
    for (const Case& c : {Case{kVideo, 10, false, false}, Case{kVideo, 20, false, true},
                          Case{kRewarded, 60, false, false}, Case{kRewarded, 1, true, true}}) {
        SCOPED_TRACE(std::string(c.placement) + " " + std::to_string(c.framesPlayed));
        LocalAds ads;
        Heard heard;
        ads.addListener(&heard);
        ads.initialise("id", false);
        ads.advance(1);
        ads.show(c.placement);
        for (int i = 0; i < c.framesPlayed; ++i)
            ads.advance(0.1f);
        c.close ? ads.close() : ads.skip();
        EXPECT_TRUE(heard.finished.empty()) << "told between frames, not at once";
        // Listeners hear of the end in this call, not in skip() or close(), so a listener is never
        // entered from inside the button press that ended the video.
        ads.deliver();
        EXPECT_EQ(ads.playback().has_value(), !c.ends);
        const std::vector<std::pair<std::string, VideoResult>> expected =
            c.ends ? std::vector<std::pair<std::string, VideoResult>>{{c.placement, VideoResult::Skipped}}
                   : std::vector<std::pair<std::string, VideoResult>>{};
        EXPECT_EQ(heard.finished, expected);
    }
}

// Level1's shop with the game's own provider: open the shop, tap the reward button, watch the video (the
// level stands still meanwhile).
TEST(LevelOneShop, TheRewardButtonPaysTwoHundredFiftyIntoTheWallet) {
    struct Rig : ShippedLevelRig {
        LocalAds ads;
        void loadWithAds() {
            std::vector<std::string> errors;
            world = LevelWorld::load(kContent / "scenes" / "Level1.json", "Level1",
                                     SceneServices{.log = &log,
                                                   .prefs = &prefs,
                                                   .templates = &templates,
                                                   .input = &input,
                                                   .animators = &animators,
                                                   .ads = &ads},
                                     5, errors);
            ASSERT_TRUE(world) << ::testing::PrintToString(errors);
            world->begin();
        }
    } rig;
    rig.loadWithAds();
    Scene& scene = rig.world->scene();
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i)
            scene.frame(0.1f);
    };
    frames(1);
    auto* wallet = scene.findWithTag("Player")->getComponent<MoneyIvent>();
    ASSERT_TRUE(wallet);
    // The starting balance comes from the loaded level and the store, so the reward is checked as
    // a difference.
    const int before = wallet->MoneySer;
    wallet->Open();
    frames(1);
    GameObject* watch = scene.findPath("Shop/Window/WatchVideo");
    GameObject* screen = scene.findPath("AdPanel/Screen");
    auto* status = scene.findPath("Shop/Window/AdStatus")->getComponent<Text>();
    ASSERT_TRUE(watch && screen && status);
    watch->getComponent<Button>()->press();
    frames(1);
    EXPECT_EQ(status->text, AdsR1::kUnavailable) << "the service was only just started";
    // The service needs one second from its start and about 0.3 s have passed by now. These 1.2 s
    // let it become ready and give the waiting request time to show the video.
    frames(12);
    EXPECT_TRUE(screen->activeInHierarchy());
    EXPECT_FALSE(scene.findPath("AdPanel/Screen/Skip")->activeSelf()) << "a rewarded video cannot be skipped";
    EXPECT_EQ(scene.screen().heldTimeScale(), 0.f) << "the level stands still while the video plays";
    // Nine seconds are enough for the eight of a rewarded video. They also show that the countdown
    // goes on while the level's time scale is held at 0; if it followed that scale, the video
    // would never end.
    frames(90);
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_GT(scene.screen().heldTimeScale(), 0.f);
    EXPECT_EQ(wallet->MoneySer, before + 250);
    EXPECT_EQ(rig.stored.GetInt(prefkeys::kMoneySer), before + 250);
    EXPECT_EQ(status->text, AdsR1::kRewardGiven);
}

} // namespace
} // namespace grim::test
