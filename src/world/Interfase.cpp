/*
 * Each frame this refreshes the timer and coin texts and watches the `FinishPanel` of the
 * DoorController in `cs`. The first frame that panel is active, update() sets `finnished`, copies
 * the count to the end panel and calls Stars(); after that only the requests for stopped time and
 * a free pointer are kept up. Stars() turns the coins into a rating through starsFor(), lights the
 * images and stores a better result. The timer is the game clock less `startTime`, so awake() has
 * to come before the first update().
 */
#include "world/Interfase.h"

#include <cmath>
#include <cstdio>

#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "world/CoinRules.h"
#include "world/DoorController.h"

namespace grim {

GRIM_REGISTER(Interfase) {
    t.field("Coints", &Interfase::Coints, "coin count shown during play (collected/five-star target)");
    t.field("ButtonNext", &Interfase::ButtonNext,
            "the end panel's next-level button, shown from three stars");
    t.field("s", &Interfase::s, "level marker: 10 marks the last level");
    t.field("cs", &Interfase::cs, "the level's DoorController: coin count and end panel");
    t.field("coinsCount", &Interfase::coinsCount, "coin count on the end panel");
    t.field("timerText", &Interfase::timerText, "the running timer, minutes:seconds");
    t.field("startTime", &Interfase::startTime, "game clock when the level began; set when it comes to life");
    t.field("coinsTarget", &Interfase::coinsTarget, "coins for five stars");
    t.field("coinsTarget2", &Interfase::coinsTarget2, "coins for four stars");
    t.field("coinsTarget3", &Interfase::coinsTarget3, "coins for three stars");
    t.field("coinsTarget4", &Interfase::coinsTarget4, "coins for two stars");
    t.field("coinsTarget5", &Interfase::coinsTarget5, "coins for one star");
    t.field("stars", &Interfase::stars, "the end panel's five star images, first star first");
    t.field("keyName", &Interfase::keyName, "preference key of this level's best rating");
    t.field("finnished", &Interfase::finnished, "the end panel has been seen; nothing changes after");
}

void Interfase::awake() {
    // Replaces whatever the level data put in `startTime`, so the timer counts from here.
    startTime = static_cast<float>(scene().time().time);
}

int Interfase::coins() const {
    return cs ? cs->coinsInt : 0;
}

std::string Interfase::timerReading(double seconds) {
    // Zero, negative and NaN times all read "0:00". Fractions are cut, not rounded: 75.9 becomes
    // 75 and prints "1:15".
    const long long whole = seconds > 0 ? static_cast<long long>(std::floor(seconds)) : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
    return text;
}

void Interfase::update() {
    // Runs before the `finnished` test because the requests must still be dropped if the end panel
    // is hidden after the rating.
    holdWhileEndPanelShows();
    if (finnished) return;
    // The scene's game clock: this level's time, standing still while the game does.
    if (timerText) timerText->text = timerReading(scene().time().time - startTime);
    if (!cs) {
        logOnce(LogLevel::Warning, "Interfase on " + gameObject().path() + ": no DoorController in cs");
        return;
    }
    const std::string count = coins::countText(coins(), coinsTarget);
    if (cs->FinishPanel && cs->FinishPanel->activeInHierarchy()) {
        // Set before Stars() runs, so the rating is tried once here even if Stars() turns back at
        // once.
        finnished = true;
        if (coinsCount) coinsCount->text = count;
        Stars();
    }
    if (Coints) Coints->text = count;
    if (s == kLastLevel) Stars();
}

void Interfase::holdWhileEndPanelShows() {
    ScreenRequests& screen = scene().screen();
    if (cs && cs->FinishPanel && cs->FinishPanel->activeInHierarchy()) {
        screen.holdTimeScale(*this, kEndPanelTimeScale);
        screen.holdPointerFree(*this);
    } else {
        screen.releaseTimeScale(*this);
        screen.releasePointerFree(*this);
    }
}

void Interfase::onDisable() {
    // A disabled component gets no more updates, so the requests are given up here; otherwise time
    // could stay stopped with nobody left to release it.
    scene().screen().releaseTimeScale(*this);
    scene().screen().releasePointerFree(*this);
}

int Interfase::starsFor(int c) const {
    // Tested from five stars down, and the first target met wins. With the default targets, 8
    // coins miss 10 but reach 7 and earn 4; 1 coin misses them all and earns 0.
    if (c >= coinsTarget) return 5;
    if (c >= coinsTarget2) return 4;
    if (c >= coinsTarget3) return 3;
    if (c >= coinsTarget4) return 2;
    if (c >= coinsTarget5) return 1;
    return 0;
}

void Interfase::Stars() {
    if (!hitPoints_.alive(*this)) return;
    const int earned = starsFor(coins());
    // Bounded by the images as well as the rating, and empty entries are skipped. Stars are only
    // ever lit here, never dimmed again.
    for (int k = 0; k < earned && k < static_cast<int>(stars.size()); ++k)
        if (Image* star = stars[static_cast<std::size_t>(k)].get()) star->color.a = 1;
    if (earned == 0) return;
    // The best rating reached: a better one replaces it and goes to disk at once; anything else writes
    // nothing.
    PreferenceStore& prefs = *services().prefs;
    // A key never written reads as 0, so a first rating of one star is already stored. The
    // comparison also matters on the last level, where this runs every frame: an equal rating must
    // not cause a disk write each time.
    if (earned > prefs.GetInt(keyName, 0)) {
        prefs.SetInt(keyName, earned);
        prefs.Save();
    }
    if (earned >= 3 && s != kLastLevel && ButtonNext) ButtonNext->setActive(true);
}

} // namespace grim
