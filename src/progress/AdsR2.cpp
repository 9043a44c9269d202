/*
 * Passes video requests to the advertising service and remembers at most one rewarded request that
 * found its placement not ready. ShowRewardedVideo sets that flag, and onAdReady consumes it on
 * the matching notice.
 */
#include "progress/AdsR2.h"

#include "platform/Scene.h"

namespace grim {

GRIM_REGISTER(AdsR2) {
    t.field("id", &AdsR2::id, "the advertising service's game identifier");
    t.field("myPlacementId", &AdsR2::myPlacementId, "the rewarded video placement");
    t.field("videoad", &AdsR2::videoad, "the skippable video placement");
    t.method("Show", &AdsR2::Show);
    t.method("ShowRewardedVideo", &AdsR2::ShowRewardedVideo);
}

void AdsR2::start() {
    services().ads->initialise(id, false);
}

void AdsR2::onDestroy() {
    services().ads->removeListener(this);
}

void AdsR2::Show() {
    services().ads->show(videoad);
}

void AdsR2::ShowRewardedVideo() {
    AdService& ads = *services().ads;
    // Not ready yet: the service shows nothing now, and the next ready notice answers this request.
    requested_ = !ads.isReady(myPlacementId);
    ads.show(myPlacementId);
    ads.addListener(this);
}

void AdsR2::onAdReady(const std::string& placement) {
    if (placement != myPlacementId || !requested_) return;
    // Cleared before showing, so a further ready notice does not show the video again.
    requested_ = false;
    services().ads->show(myPlacementId);
}

} // namespace grim
