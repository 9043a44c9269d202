/*
 * Mirrors the advertising service's playback state onto the panel by polling it on each update.
 * The buttons only pass requests to the service; the panel changes when a later update sees the
 * new state.
 */
#include "ui/AdPanel.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ads/AdService.h"
#include "platform/ui/Text.h"
#include "ui/GameTexts.h"

namespace grim {

GRIM_REGISTER(AdPanel) {
    t.field("screen", &AdPanel::screen, "shown while a video plays");
    t.field("countdown", &AdPanel::countdown, "the seconds left");
    t.field("skipButton", &AdPanel::skipButton, "shown once the video may be skipped");
    t.method("Skip", &AdPanel::Skip);
    t.method("Close", &AdPanel::Close);
}

void AdPanel::Skip() {
    services().ads->skip();
}
void AdPanel::Close() {
    services().ads->close();
}

// No update runs while the component is disabled, so the hold on the game clock has to be given up
// here or the level could stay frozen.
void AdPanel::onDisable() {
    scene().screen().releaseTimeScale(*this);
}

void AdPanel::update() {
    const auto playing = services().ads->playback();
    if (screen && screen->activeSelf() != playing.has_value()) screen->setActive(playing.has_value());
    if (!playing) {
        scene().screen().releaseTimeScale(*this);
        return;
    }
    scene().screen().holdTimeScale(*this, 0);
    if (skipButton && skipButton->activeSelf() != playing->canSkip) skipButton->setActive(playing->canSkip);
    if (countdown) {
        // Rounded up, so 4.2 seconds left reads as 5 and 0 appears only when no time remains.
        std::string shown =
            Wording(services())(texts::videoEndsIn, {std::to_string(int(std::ceil(playing->remaining)))});
        if (countdown->text != shown) countdown->text = std::move(shown);
    }
}

} // namespace grim
