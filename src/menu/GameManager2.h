#pragma once
// A level's game manager: places the player at the spawn point, pauses on Escape, P, M or a controller's
// Start, and runs the pause menu and the options page (screen mode, full screen, graphics quality, overall
// volume).
//
// Pausing slows the game to a tenth (the physics step with it) and lowers the pitch of every sound that
// plays to match; the pointer is free for the menu. Only CloseMenu resumes: a pause key pressed again
// while paused changes nothing. A panel that already holds the pointer free (a keypad, the inventory, the
// shop, a note) owns Escape while it is open, so the keys do not pause then. With the player gone the keys
// and CloseMenu do nothing.
//
// The options page steps through the display's modes and quality levels; nothing of the screen changes
// until Back, which applies the choices and stores them, so they come back the next time the game starts.
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Display.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "ui/Wording.h"

namespace grim {

class GameManager2 : public Component {
    GRIM_COMPONENT(GameManager2, Component)
  public:
    static constexpr float kPauseTimeScale = 0.1f;
    static constexpr float kFixedStep = 0.02f; // seconds of game time per physics step while running

    AssetRef player; // template copied at the spawn point; none: the level's own "Player"
    ObjectRef spawn;
    ObjectRef playerClone;    // the player; pausing needs it
    ComponentRef<Camera> cam; // the stand-by camera, switched off once the player exists
    ObjectRef aListener;      // the object of the stand-by camera's listener, switched off likewise
    ObjectRef pauseMenu;
    ObjectRef optionsMenu;
    std::vector<ScreenMode> resolutions; // read from the display at the start
    int res = 0;
    ComponentRef<Text> resolutionsText;
    bool fullScreen = false;
    ComponentRef<Toggle> fullscreenToggle;
    std::vector<std::string> names; // quality level names, read at the start
    int qualityLevel = 0;
    ComponentRef<Text> qualityText;
    ComponentRef<Slider> audioSlider;

    bool paused() const { return paused_; }

    // Pauses as a pause key does (the touch display's pause button).
    void OpenMenu();
    void CloseMenu();
    void Options();
    void Back();
    void ExitGame();
    void ResolutionDecrease() {
        step(res, static_cast<int>(resolutions.size()), -1);
        showResolution();
    }
    void ResolutionIncrease() {
        step(res, static_cast<int>(resolutions.size()), +1);
        showResolution();
    }
    void QualityDecrease() {
        step(qualityLevel, static_cast<int>(names.size()), -1);
        showQuality();
    }
    void QualityIncrease() {
        step(qualityLevel, static_cast<int>(names.size()), +1);
        showQuality();
    }

    // One step through a list of `count` entries, wrapping at both ends; an index outside the list (an
    // empty list among them) stays as it is.
    static void step(int& index, int count, int by);

  protected:
    void start() override;
    void update() override;
    void onDisable() override;

  private:
    bool pauseKeyDown() const;
    void setPaused(bool paused);
    void setPitch(float pitch);
    void showResolution();
    void showQuality();
    LanguageWatch language_; // the quality's name is shown again in a new language

    bool paused_ = false;
};

} // namespace grim
