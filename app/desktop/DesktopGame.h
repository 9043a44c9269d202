#pragma once
// The game in a window. Each frame, in order:
//   1. window events: input to the game (and to the interface library), F11 full screen and F3 frame rate
//      (both remembered in the preferences), Tab screenshot (unless the level takes its own); Escape is
//      the game's (the pause menu frees the pointer); focus loss lets go of everything and saves, as does
//      going to the background; closing the window, SIGTERM or SIGINT end the loop
//   2. the pointer lock follows the game (locked while playing, unless a panel holds it free, the window
//      is out of focus or touch is in use)
//   3. the scene's frame, with the wall-clock time since the last one (at most 0.1 s) or a fixed 1/60 s
//   4. the world (render list) at the display's quality level, then the interface over it, then the
//      sound model to the mixer
//   5. captures, then the picture goes on screen (vertical sync paces the loop); a screen mode the game
//      asked for is carried out after it
//   6. quitting that the game asked for; a step of the scene load under way (SceneChanger: the level asked
//      for loads in the background while this one runs, and takes over once it has loaded whole; one that
//      fails leaves this scene running with the reason on its warning text)
//   7. the periodic save (ProgressSaver), while something changed
// Every way out saves the progress (a first scene that fails to load too). A save that fails puts "Progress
// could not be saved: <reason>" on the level's warning text (tagged "TextWarn") and over the picture for a
// few seconds.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/AppOptions.h"
#include "app/bot/BotPlayer.h"
#include "app/headless/InputScript.h"
#include "app/audio/AudioMixer.h"
#include "app/ui/FpsCounter.h"
#include "app/desktop/DesktopDisplay.h"
#include "app/desktop/FrameClock.h"
#include "app/desktop/FrameTimes.h"
#include "app/GameContext.h"
#include "app/SceneChanger.h"
#include "app/desktop/InputMapper.h"
#include "app/render/Renderer.h"
#include "app/render/TextureLibrary.h"
#include "app/ui/UiRenderer.h"
#include "app/desktop/Window.h"

namespace grim {

class DesktopGame {
public:
    DesktopGame(GameContext& context, const AppOptions& options);
    ~DesktopGame();
    int run();

private:
    bool open();
    bool startScene(const std::string& name);
    void switchScene(std::unique_ptr<LevelWorld> next);
    void pollEvents();
    void onKey(const SDL_KeyboardEvent& e);
    bool playWantsPointerLock() const;
    bool levelTakesScreenshots() const;
    void updatePointerLock();
    void drawFrame(float dt);
    void printSummary() const;
    void save();
    void showNewSaveFailure();
    int finish(int status);

    GameContext& context_;
    const AppOptions& options_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<DesktopDisplay> display_;
    std::unique_ptr<TextureLibrary> textures_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<AudioMixer> audio_;
    std::unique_ptr<InputMapper> input_;
    std::unique_ptr<LevelWorld> world_;
    std::unique_ptr<SceneChanger> changes_;
    FrameClock clock_;
    FpsCounter fps_;
    FrameTimes frameTimes_;
    double firstFrameSeconds_ = -1; // from the start of the process to the first picture on screen
    std::optional<BotPlayer> bot_; // --bot: the game plays itself while the player watches
    std::optional<InputScript> script_; // --input: a scripted run to watch (and capture)
    long long frame_ = 0;
    bool quit_ = false;
    bool fpsAsked_ = false; // --fps shows the counter until F3
    bool focused_ = true;
    std::uint64_t saveFailuresShown_ = 0;
};

} // namespace grim
