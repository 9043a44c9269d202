#pragma once
// What every run of the game sets up before its first level, headless or in a window: the data folder with
// its log file and captures folder, the preference store and when it is saved, the templates, the build list
// of scenes, the input layer and the sound model (at the stored volumes), the display (the window's, or a
// recording stand-in headless) and the screen the run starts with, and the scene switcher. Levels are
// loaded from here into LevelWorlds with these services.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/AppOptions.h"
#include "app/ProgressSaver.h"
#include "app/SceneSwitcher.h"
#include "core/LevelLoad.h"
#include "core/LevelWorld.h"
#include "platform/ContentTexts.h"
#include "platform/DataAssetLibrary.h"
#include "platform/DataFiles.h"
#include "platform/Display.h"
#include "platform/LocalizationStore.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneCatalog.h"
#include "platform/Templates.h"
#include "platform/ads/LocalAds.h"
#include "platform/animation/AnimatorLibrary.h"
#include "platform/audio/Audio.h"
#include "platform/input/VirtualInput.h"

namespace grim {

class Overlay;

// The screen a run starts with: the player's stored choices, with what the command line named in their
// place for this run.
struct StartScreen {
    ScreenMode size{1280, 720};
    bool sizeChosen = false; // stored or named; full screen without one is the desktop's own
    bool fullScreen = false;
    bool vsync = true;
    std::optional<int> quality; // the display's default when never chosen

    static StartScreen from(const PreferenceStore& prefs, const AppOptions& options);
};

class GameContext {
public:
    // Nullptr (with the reason logged) when the build list cannot be read.
    static std::unique_ptr<GameContext> create(const AppOptions& options);
    ~GameContext();

    const std::filesystem::path& dataFolder() const { return data_; }
    std::filesystem::path logFile() const { return data_ / "grimlight.log"; }
    std::filesystem::path capturesFolder() const { return data_ / "captures"; }

    Logger& log() { return *log_; }
    // The data folder as the game's components reach it (save files, item files).
    DataFiles& files() { return files_; }
    PreferenceStore& prefs() { return *prefs_; }
    // Whether no look sensitivity was stored when this run began, so it started at 1 (stored with the
    // preferences at exit).
    bool lookSensitivityDefaulted() const { return lookSensitivityDefaulted_; }
    VirtualInput& input() { return input_; }
    Audio& audio() { return audio_; }
    AdService& ads() { return ads_; }
    SceneSwitcher& switcher() { return *switcher_; }
    // The content's text resources (the device language read from the locale) and the run's language.
    ContentTexts& texts() { return *texts_; }
    LocalizationStore& localization() { return localization_; }

    // The screen the run began with, and the display every level is given: the stand-in (set to the
    // start screen) until the front end puts its own in place.
    const StartScreen& startScreen() const { return startScreen_; }
    Display& display() { return display_ ? *display_ : standInDisplay_; }
    RecordingDisplay& standInDisplay() { return standInDisplay_; }
    // Nullptr goes back to the stand-in; the display must outlive the levels loaded while it is in place.
    void useDisplay(Display* display) { display_ = display; }
    const SceneCatalog& catalog() const { return catalog_; }

    // A scene of the build list by name or by number ("2"); nothing (with a log line) when it is not there.
    std::optional<std::string> sceneNamed(const std::string& nameOrNumber);
    // The level of a listed scene with the context's services; nullptr with every problem logged.
    std::unique_ptr<LevelWorld> loadLevel(const std::string& name, Vec2 screenSize, Overlay* overlay);
    // The same in the background (LevelLoad), following `handle`; nullptr when the scene is not listed.
    std::unique_ptr<LevelLoad> startLoad(const std::shared_ptr<SceneLoad>& handle, Vec2 screenSize,
                                         Overlay* overlay);

    // When the preferences go to disk (ProgressSaver.h lists the moments).
    ProgressSaver& saver() { return *saver_; }

  private:
    GameContext() = default;
    SceneServices levelServices(Overlay* overlay);

    std::filesystem::path data_;
    std::filesystem::path content_;
    std::uint64_t seed_ = 1;
    bool lookSensitivityDefaulted_ = false;
    std::unique_ptr<Logger> log_;
    std::unique_ptr<PreferenceStore> prefs_;
    std::unique_ptr<ProgressSaver> saver_;
    std::unique_ptr<TemplateLibrary> templates_;
    std::unique_ptr<AnimatorLibrary> animators_;
    std::unique_ptr<DataAssetLibrary> assets_; // item definitions, effects and recipes, shared by every level
    std::unique_ptr<ContentTexts> texts_;
    LocalizationStore localization_;
    SceneCatalog catalog_;
    DataFiles files_;
    VirtualInput input_;
    Audio audio_;
    LocalAds ads_; // the game's own placeholder videos: nothing leaves the machine
    StartScreen startScreen_;
    RecordingDisplay standInDisplay_;
    Display* display_ = nullptr;
    std::unique_ptr<SceneSwitcher> switcher_;
};

} // namespace grim
