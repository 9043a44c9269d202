/*
 * Carries out display changes for a level through three small helpers that skip any part the level
 * leaves unset. Most operations take effect at once, while the result panel and the fades run as
 * routines that go on over later frames. HideUI ties these together: it clears the display, raises
 * the death screen and starts the fade whose end loads the menu.
 */
#include "ui/CanvasManager.h"

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Scene.h"
#include "platform/SceneDirector.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace grim {

GRIM_REGISTER(CanvasManager) {
    t.field("playerCanvas", &CanvasManager::playerCanvas, "the on-foot display, shown through its opacity");
    t.field("vehicleCanvas", &CanvasManager::vehicleCanvas, "the vehicle display, shown through its opacity");
    t.field("ammoText", &CanvasManager::ammoText, "rounds in the magazine");
    t.field("magText", &CanvasManager::magText, "reserve ammunition");
    t.field("rocketsUI", &CanvasManager::rocketsUI, "the projectile counter block");
    t.field("rocketsText", &CanvasManager::rocketsText, "projectile count");
    t.field("timerUI", &CanvasManager::timerUI, "the level timer block, hidden at death");
    t.field("resultUI", &CanvasManager::resultUI, "the result panel");
    t.field("targetScore", &CanvasManager::targetScore, "result panel: score line");
    t.field("targetKills", &CanvasManager::targetKills, "result panel: kills line");
    t.field("targetHead", &CanvasManager::targetHead, "result panel: head shots line");
    t.field("staticCrossUI", &CanvasManager::staticCrossUI, "the fixed crosshair");
    t.field("dynamicCrossUI", &CanvasManager::dynamicCrossUI, "the moving crosshair");
    t.field("crossAlpha", &CanvasManager::crossAlpha, "the crosshair layer, hidden at death");
    t.field("playerDead", &CanvasManager::playerDead, "the death screen");
    t.field("fadeImage", &CanvasManager::fadeImage, "full-screen image whose opacity makes the fades");
    t.field("fadeFromBlackAtStart", &CanvasManager::fadeFromBlackAtStart,
            "the level opens with the fade from black");
    t.method("UpdateBullets", &CanvasManager::UpdateBullets);
    t.method("UpdateMags", &CanvasManager::UpdateMags);
    t.method("UpdateProjectileUI", &CanvasManager::UpdateProjectileUI);
    t.method("ShowProjectilesUI", &CanvasManager::ShowProjectilesUI);
    t.method("ShowCrosshair", &CanvasManager::ShowCrosshair);
    t.method("PlayerInVehicle", &CanvasManager::PlayerInVehicle);
    t.method("Fade", &CanvasManager::Fade);
    t.method("HideUI", &CanvasManager::HideUI);
}

namespace {
void setActive(const ObjectRef& ref, bool active) {
    if (ref) ref->setActive(active);
}
void setAlpha(const ComponentRef<CanvasGroup>& group, float alpha) {
    if (group) group->alpha = alpha;
}
void write(const ComponentRef<Text>& text, std::string value) {
    if (text) text->text = std::move(value);
}
} // namespace

CanvasManager* CanvasManager::find(const Scene& scene) {
    return scene.findComponent<CanvasManager>();
}

void CanvasManager::start() {
    // Without the flag the image keeps whatever opacity the level gave it.
    if (fadeFromBlackAtStart) Fade(false);
}

void CanvasManager::UpdateAmmoUI(int magazine, int reserve, int projectiles) {
    UpdateBullets(magazine);
    UpdateMags(reserve);
    UpdateProjectileUI(projectiles);
}

void CanvasManager::UpdateBullets(int magazine) {
    write(ammoText, numberText(magazine));
}
void CanvasManager::UpdateMags(int reserve) {
    write(magText, numberText(reserve));
}
void CanvasManager::UpdateProjectileUI(int projectiles) {
    write(rocketsText, numberText(projectiles));
}
void CanvasManager::ShowProjectilesUI(bool show) {
    setActive(rocketsUI, show);
}

// The two crosshairs are switched as a pair, so whichever one is shown, the other is hidden.
void CanvasManager::ShowCrosshair(bool dynamic) {
    setActive(dynamicCrossUI, dynamic);
    setActive(staticCrossUI, !dynamic);
}

// Only opacity changes, so both displays stay active and their counters can still be written while
// unseen.
void CanvasManager::PlayerInVehicle(bool inVehicle) {
    setAlpha(playerCanvas, inVehicle ? 0.f : 1.f);
    setAlpha(vehicleCanvas, inVehicle ? 1.f : 0.f);
}

// The three lines are filled in before the routine shows the panel, so it does not open with old
// figures.
void CanvasManager::ShowResult(const std::string& score, const std::string& kills, const std::string& head) {
    write(targetScore, score);
    write(targetKills, kills);
    write(targetHead, head);
    // Each call keeps its own timer: a second call within the time does not put the hiding off.
    startRoutine("ShowResultUI", ShowResultUI());
}

// With calls at 0 and 4 seconds, the first timer hides the panel at 10 seconds, and the second
// one, at 14, finds it already hidden.
Routine CanvasManager::ShowResultUI() {
    setActive(resultUI, true);
    co_await wait(kResultSeconds);
    setActive(resultUI, false);
}

void CanvasManager::Fade(bool fadeIn) {
    // Two fades at once would fight over the image's opacity every frame.
    stopRoutine("Fade");
    // The names refer to the covering image, not the level: FadeIn brings the image in and darkens
    // the screen, FadeOut takes it away. Since the menu is loaded at the end of FadeIn, starting
    // another fade before then also cancels the return to the menu.
    startRoutine("Fade", fadeIn ? FadeIn() : FadeOut());
}

void CanvasManager::HideUI() {
    setActive(resultUI, false);
    setActive(timerUI, false);
    setAlpha(playerCanvas, 0);
    setAlpha(crossAlpha, 0);
    setActive(playerDead, true);
    Fade(true);
}

// Replaces only the opacity, so the image keeps the tint set in the level.
void CanvasManager::setFadeOpacity(Color colour, float opacity) {
    colour.a = opacity;
    if (fadeImage) fadeImage->color = colour;
}

Routine CanvasManager::FadeIn() {
    // The delay comes before the image is touched, leaving the screen as it was for those seconds.
    co_await waitRealtime(kFadeInDelay);
    // Read once, as each step changes only the opacity. The fallback colour just lets the routine
    // run without an image: the timing and the scene load still happen.
    const Color colour = fadeImage ? fadeImage->color : Color{0, 0, 0, 0};
    float a = 0;
    do {
        setFadeOpacity(colour, a);
        // Each frame adds its share of the full time: a frame of 0.05 seconds adds 0.05 / 5 =
        // 0.01, so about a hundred such frames reach black. The unscaled time keeps this going
        // while the game clock is stopped.
        a += scene().time().unscaledDeltaTime / kFadeInSeconds;
        co_await nextFrame();
    } while (a < 1);
    services().scenes->loadScene(kMenuScene);
}

Routine CanvasManager::FadeOut() {
    const Color colour = fadeImage ? fadeImage->color : Color{0, 0, 0, 1};
    float a = 1;
    // The body runs before the test, so the first frame is drawn fully opaque and the level does
    // not flash up uncovered.
    do {
        setFadeOpacity(colour, a);
        // The same stepping downwards: a frame of 0.05 seconds takes off 0.025, about forty frames
        // in all.
        a -= scene().time().unscaledDeltaTime / kFadeOutSeconds;
        co_await nextFrame();
    } while (a > 0);
}

} // namespace grim
