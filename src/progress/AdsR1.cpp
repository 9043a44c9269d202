/*
 * Runs each video request as a routine that waits for its placement and then shows the content.
 * The two public entry points share that routine but keep separate flags, so a plain and a
 * rewarded request can wait side by side. Only the rewarded one passes a callback, which leads to
 * AdFinished, where the payment and the status text are settled.
 */
#include "progress/AdsR1.h"

#include "core/PrefKeys.h"
#include "core/ProtectedPrefs.h"
#include "platform/Scene.h"
#include "platform/ui/Text.h"
#include "progress/Saturating.h"
#include "progress/Wallet.h"
#include "ui/WarningLine.h"

namespace grim {

GRIM_REGISTER(AdsR1) {
    t.field("gameId", &AdsR1::gameId, "the advertising service's game identifier");
    t.field("placementId", &AdsR1::placementId, "the skippable video placement");
    t.field("myPlacementId", &AdsR1::myPlacementId, "the rewarded video placement");
    t.field("testMode", &AdsR1::testMode, "passed to the service when it is initialised");
    t.field("SC", &AdsR1::SC, "a copy of the second-currency balance, read at start");
    t.field("status", &AdsR1::status, "shows what came of a video (optional)");
    t.method("ShowAd", &AdsR1::ShowAd);
    t.method("ShowAdNagrada", &AdsR1::ShowAdNagrada);
}

void AdsR1::start() {
    SC = ProtectedPrefs(*services().prefs).GetInt(prefkeys::kMoneySer);
    services().ads->initialise(gameId, testMode);
}

void AdsR1::onDisable() {
    // The waiting routines end here without reaching their own reset; a flag left set would refuse
    // every later request.
    polling_ = pollingRewarded_ = false;
}

void AdsR1::ShowAd() {
    if (polling_) return;
    polling_ = true;
    startRoutine(showWhenReady(placementId, false));
}

void AdsR1::ShowAdNagrada() {
    if (pollingRewarded_) return;
    pollingRewarded_ = true;
    // Tells the player at once, but the request still goes on waiting.
    if (!services().ads->isReady(myPlacementId)) say(kUnavailable);
    startRoutine(showWhenReady(myPlacementId, true));
}

Routine AdsR1::showWhenReady(std::string placement, bool rewarded) {
    AdService& ads = *services().ads;
    while (!ads.isReady(placement)) {
        if (rewarded)
            co_await nextFrame();
        else
            co_await wait(kPollSeconds);
    }
    (rewarded ? pollingRewarded_ : polling_) = false;
    auto content = ads.content(placement);
    // The flag is already cleared, so a request that ends here can be made again.
    if (!content || !content->showableVideo) co_return;
    if (!rewarded) {
        ads.showContent(*content);
        co_return;
    }
    // The service may call back after this component is gone; the weak pointer then fails to lock
    // and nothing is paid.
    std::weak_ptr<AdsR1*> alive = self_;
    ads.showContent(*content, [alive](VideoResult result) {
        if (auto self = alive.lock()) (*self)->AdFinished(result);
    });
}

void AdsR1::AdFinished(VideoResult result) {
    if (result != VideoResult::Finished) {
        say(result == VideoResult::Skipped ? kSkipped : kUnavailable);
        return;
    }
    SC = addSaturating(SC, kReward);
    if (Wallet* wallet = Wallet::firstInScene(scene())) {
        if (!wallet->paysVideosItself()) wallet->creditSecondCurrency(kReward);
    } else {
        // Adds to the stored balance rather than writing SC, which may be out of date by now.
        ProtectedPrefs store(*services().prefs);
        store.SetInt(prefkeys::kMoneySer, addSaturating(store.GetInt(prefkeys::kMoneySer), kReward));
        services().prefs->Save();
    }
    say(kRewardGiven);
}

void AdsR1::say(const char* text) {
    if (status) WarningLine::show(*status, text, kStatusSeconds);
}

} // namespace grim
