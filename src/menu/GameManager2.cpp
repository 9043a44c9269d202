/*
 * Places the player, then runs the pause menu and its options page. OpenMenu and CloseMenu both go
 * through setPaused, which changes pointer, time scale, physics step and sound pitch together;
 * onDisable undoes a pause without it. Options copies the present display and sound state into the
 * fields and controls, and Back applies and saves what they hold by then. The lists of modes and
 * quality names are taken in start, and res and qualityLevel are positions in them.
 */
#include "menu/GameManager2.h"

#include "core/PrefKeys.h"
#include "menu/PlayerSpawn.h"
#include "menu/SettingsTable.h"
#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/SceneDirector.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/VirtualInput.h"
#include "ui/Wording.h"

namespace grim {

GRIM_REGISTER(GameManager2) {
    t.field("player", &GameManager2::player,
            "the player template copied at the spawn point; none: the level's own Player");
    t.field("spawn", &GameManager2::spawn, "where the player starts (position and rotation)");
    t.field("playerClone", &GameManager2::playerClone,
            "the player, once placed; the game pauses only while it exists");
    t.field("cam", &GameManager2::cam, "the stand-by camera, switched off once the player exists");
    t.field("aListener", &GameManager2::aListener,
            "the stand-by camera's listener object, switched off likewise");
    t.field("pauseMenu", &GameManager2::pauseMenu, "the pause menu");
    t.field("optionsMenu", &GameManager2::optionsMenu, "the options page");
    t.field("res", &GameManager2::res, "index of the chosen screen mode");
    t.field("resolutionsText", &GameManager2::resolutionsText, "shows the chosen mode (1280x720)");
    t.field("fullScreen", &GameManager2::fullScreen, "the full-screen choice");
    t.field("fullscreenToggle", &GameManager2::fullscreenToggle, "shows and edits the full-screen choice");
    t.field("qualityLevel", &GameManager2::qualityLevel, "index of the chosen quality level");
    t.field("qualityText", &GameManager2::qualityText, "shows the chosen quality level's name");
    t.field("audioSlider", &GameManager2::audioSlider, "the overall volume, 0 to 1");
    t.method("OpenMenu", &GameManager2::OpenMenu);
    t.method("CloseMenu", &GameManager2::CloseMenu);
    t.method("Options", &GameManager2::Options);
    t.method("Back", &GameManager2::Back);
    t.method("ExitGame", &GameManager2::ExitGame);
    t.method("ResolutionDecrease", &GameManager2::ResolutionDecrease);
    t.method("ResolutionIncrease", &GameManager2::ResolutionIncrease);
    t.method("QualityDecrease", &GameManager2::QualityDecrease);
    t.method("QualityIncrease", &GameManager2::QualityIncrease);
}

namespace {
// An unset reference is skipped, so a level may leave out a menu or the stand-by listener.
void setActive(const ObjectRef& ref, bool active) {
    if (ref) ref->setActive(active);
}
} // namespace

// Wraps round at both ends: of four entries, 3 plus 1 gives 0, and 0 minus 1 gives 3. An index
// outside the list stays as it is, and so does any index when the list is empty.
void GameManager2::step(int& index, int count, int by) {
    if (index < 0 || index >= count) return;
    index += by;
    if (index < 0) index = count - 1;
    if (index >= count) index = 0;
}

void GameManager2::start() {
    playerClone = spawnPlayer(*this, player, spawn);
    // A menu without a player keeps its own camera and leaves the pointer to the interface.
    if (playerClone) {
        setActive(aListener, false);
        if (Camera* standBy = cam.get()) standBy->setEnabled(false);
        services().input->requestCursorLock(true);
    }
    // Both lists are copied once here; before this they are empty and the range checks below turn
    // every index away.
    resolutions = services().display->screenModes();
    names = services().display->qualityNames();
    // The quality name is translated text, so it is written again when the language changes.
    language_.follow(services(), this, &GameManager2::showQuality);
}

bool GameManager2::pauseKeyDown() const {
    const VirtualInput& in = *services().input;
    return in.getKeyDown(Key::Escape) || in.getKeyDown(Key::P) || in.getKeyDown(Key::M) ||
           in.getPadButtonDown(PadButton::Start);
}

void GameManager2::update() {
    if (!pauseKeyDown()) return;
    // While another panel holds the pointer free, Escape is that panel's (it closes it).
    if (!paused_ && scene().screen().pointerFree()) return;
    OpenMenu();
}

void GameManager2::OpenMenu() {
    if (!playerClone) return;
    // A pause key pressed while paused ends up here again. It does not close anything, and the
    // test keeps the pause menu from being switched on over an open options page.
    if (!paused_) setActive(pauseMenu, true);
    setPaused(true);
}

void GameManager2::CloseMenu() {
    if (!playerClone) return;
    // Either page may be the open one, so both are hidden.
    setActive(pauseMenu, false);
    setActive(optionsMenu, false);
    setPaused(false);
}

void GameManager2::setPaused(bool paused) {
    ScreenRequests& screen = scene().screen();
    services().input->requestCursorLock(!paused);
    if (paused) {
        screen.holdPointerFree(*this);
        screen.holdTimeScale(*this, kPauseTimeScale);
    } else {
        screen.releasePointerFree(*this);
        screen.releaseTimeScale(*this);
    }
    // The requests above are repeated on every call, but the step and the pitch are written only
    // when the state changes. A second press of a pause key therefore leaves alone the pitch of
    // sources made during the pause.
    if (paused == paused_) return;
    paused_ = paused;
    const float scale = paused ? kPauseTimeScale : 1.f;
    // The step is scaled by the same factor as the time, so their ratio stays the same: at half
    // speed, for instance, the step is half as long.
    scene().time().fixedDeltaTime = kFixedStep * scale;
    setPitch(scale);
}

void GameManager2::setPitch(float pitch) {
    // Sources made later keep their own pitch.
    for (AudioSource* source : scene().findComponents<AudioSource>())
        if (source->isActiveAndEnabled()) source->pitch = pitch;
}

void GameManager2::onDisable() {
    // A manager switched off or removed while paused must not leave the physics slowed.
    if (paused_) {
        // setPaused(false) is not used here because it would also ask for the cursor lock.
        paused_ = false;
        scene().time().fixedDeltaTime = kFixedStep;
        setPitch(1);
    }
    // Released whether paused or not, so no request outlives a manager that is switched off.
    scene().screen().releasePointerFree(*this);
    scene().screen().releaseTimeScale(*this);
}

void GameManager2::Options() {
    setActive(pauseMenu, false);
    setActive(optionsMenu, true);
    const Display& display = *services().display;
    fullScreen = display.fullScreen();
    // The controls are set without notice, so filling the page does not count as a change made by
    // the player.
    if (Toggle* t = fullscreenToggle.get()) t->setIsOnWithoutNotify(fullScreen);
    qualityLevel = display.qualityLevel();
    showQuality();
    if (Slider* s = audioSlider.get()) s->setValueWithoutNotify(services().audio->volume());
    const ScreenMode now = display.currentSize();
    // When no listed mode equals the present size, res and its text stay as they were.
    for (std::size_t i = 0; i < resolutions.size(); ++i)
        if (resolutions[i] == now) {
            res = static_cast<int>(i);
            showResolution();
            break;
        }
}

void GameManager2::Back() {
    setActive(pauseMenu, true);
    setActive(optionsMenu, false);
    // The toggle has the last word on full screen; without one, the value of the field is used.
    if (Toggle* t = fullscreenToggle.get()) fullScreen = t->isOn();
    Display& display = *services().display;
    PreferenceStore& prefs = *services().prefs;
    // Without a listed mode the full-screen choice still applies, at the present size.
    const bool listed = res >= 0 && res < static_cast<int>(resolutions.size());
    // With three modes and res at 1 the second mode is set; with res at 3 or -1 the present size
    // is kept, and is saved like a chosen one.
    const ScreenMode mode = listed ? resolutions[res] : display.currentSize();
    display.setMode(mode, fullScreen);
    prefs.SetInt(prefkeys::kScreenWidth, mode.width);
    prefs.SetInt(prefkeys::kScreenHeight, mode.height);
    prefs.SetInt(prefkeys::kFullScreen, fullScreen ? 1 : 0);
    // An index outside the names changes neither the display nor the stored quality.
    if (qualityLevel >= 0 && qualityLevel < static_cast<int>(names.size())) {
        display.setQualityLevel(qualityLevel);
        prefs.SetInt(prefkeys::kQualityLevel, qualityLevel);
    }
    if (Slider* s = audioSlider.get()) writeSetting(Setting::masterVolume, services(), s->value());
}

void GameManager2::ExitGame() {
    services().scenes->quit();
}

void GameManager2::showResolution() {
    // Keeps an index outside the list from being read; the text then stays as it was.
    if (res < 0 || res >= static_cast<int>(resolutions.size())) return;
    if (Text* text = resolutionsText.get())
        text->text = std::to_string(resolutions[res].width) + "x" + std::to_string(resolutions[res].height);
}

void GameManager2::showQuality() {
    // A language change can bring control here before the options page has ever been opened, so
    // the index is checked again.
    if (qualityLevel < 0 || qualityLevel >= static_cast<int>(names.size())) return;
    if (Text* text = qualityText.get()) text->text = Wording(services()).words(names[qualityLevel]);
}

} // namespace grim
