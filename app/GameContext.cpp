/*
 * Builds the long-lived services of a run in order of need, then turns scene names into levels
 * that borrow them. create() goes from data folder to log, preferences, stored settings and
 * content libraries, and gives up only when the scene index cannot be read. sceneNamed() turns
 * what the command line asked for into a listed name, which loadLevel() loads at once and
 * startLoad() loads in steps. Both hand the level the same services through levelServices() and
 * settle the language first. Those services are raw pointers into the context, so it has to
 * outlive the levels.
 */
#include "app/GameContext.h"

#include <algorithm>
#include <cctype>

#include "app/audio/SoundSynth.h"
#include "core/PrefKeys.h"
#include "core/StoredBindings.h"
#include "core/StoredSettings.h"
#include "platform/DataFolder.h"
#include "ui/LocalizeBase.h"

namespace grim {

namespace {
std::string noSuchScene(const std::string& name) {
    return "there is no scene \"" + name + "\" in the build list";
}
} // namespace

std::unique_ptr<GameContext> GameContext::create(const AppOptions& options) {
    namespace fs = std::filesystem;
    // The constructor is private, out of std::make_unique's reach, hence the plain new.
    std::unique_ptr<GameContext> c(new GameContext());
    std::optional<fs::path> dataOverride;
    if (!options.dataDir.empty()) dataOverride = fs::path(options.dataDir);
    c->data_ = resolveDataFolder(dataOverride);
    c->content_ = options.contentDir.empty() ? fs::path(GRIM_CONTENT_DIR) : fs::path(options.contentDir);
    c->seed_ = options.seed;
    std::string folderError;
    // A folder that cannot be made does not end the run. The reason waits in folderError because
    // the logger comes later: its own file lies in this folder.
    const bool haveFolder = createDataFolder(c->data_, &folderError);
    c->log_ = makeConsoleLogger(c->logFile());
    if (haveFolder) c->files_ = DataFiles(c->data_);
    if (!haveFolder) c->log_->warn(folderError + "; progress cannot be saved");
    c->log_->info("data folder: " + c->data_.string());
    c->log_->info("log file: " + c->logFile().string());
    c->log_->info("captures: " + c->capturesFolder().string());

    c->prefs_ = std::make_unique<PreferenceStore>(c->data_ / kPreferenceFileName, *c->log_);
    // The saver keeps a reference to the store, so the store is created first. The time given here
    // starts its first period, so the first periodic save comes kPeriod seconds from now at the
    // earliest.
    c->saver_ = std::make_unique<ProgressSaver>(*c->prefs_, realSeconds());
    // The look sensitivity is chosen on the options panel; until a player has chosen one, start at 1 so the
    // view turns at all (a missing value means "does not turn").
    if (!c->prefs_->HasKey(prefkeys::kMouseSmoothing)) {
        c->prefs_->SetFloat(prefkeys::kMouseSmoothing, 1);
        c->log_->info("look sensitivity not chosen yet: starting at 1");
        c->lookSensitivityDefaulted_ = true;
    }
    applyStoredVolumes(*c->prefs_, c->audio_);
    c->startScreen_ = StartScreen::from(*c->prefs_, options);
    RecordingDisplay& standIn = c->standInDisplay_;
    if (c->startScreen_.sizeChosen || c->startScreen_.fullScreen)
        standIn.setMode(c->startScreen_.size, c->startScreen_.fullScreen);
    standIn.setVsync(c->startScreen_.vsync);
    if (c->startScreen_.quality) standIn.setQualityLevel(*c->startScreen_.quality);
    standIn.insets = options.safeArea;
    applyStoredBindings(*c->prefs_, c->input_, *c->log_);
    c->templates_ = std::make_unique<TemplateLibrary>(c->content_ / "templates", *c->log_);
    c->animators_ = std::make_unique<AnimatorLibrary>(c->content_ / "animators");
    c->assets_ = std::make_unique<DataAssetLibrary>(c->content_);
    c->texts_ = std::make_unique<ContentTexts>(c->content_, *c->log_);
    c->texts_->setDeviceLanguage(deviceLanguageFromEnvironment());
    std::string error;
    if (!c->catalog_.load(c->content_ / "scenes" / "index.json", error)) {
        c->log_->error(error);
        return nullptr;
    }
    // The switcher keeps a reference to catalog_, whose address stays the same because the context
    // lives on the heap.
    c->switcher_ = std::make_unique<SceneSwitcher>(c->catalog_);
    // The same clip lengths headless and with sound, so the game behaves the same either way.
    SoundSynth::registerLengths(c->audio_);
    return c;
}

GameContext::~GameContext() = default;

StartScreen StartScreen::from(const PreferenceStore& prefs, const AppOptions& options) {
    const StoredScreen stored = readStoredScreen(prefs);
    StartScreen s;
    if (stored.mode) s.size = *stored.mode, s.sizeChosen = true;
    // Width and height are replaced one by one: a stored 1920x1080 with only width 1600 named
    // gives 1600x1080, and with nothing stored it gives 1600x720.
    if (options.width) s.size.width = *options.width, s.sizeChosen = true;
    if (options.height) s.size.height = *options.height, s.sizeChosen = true;
    // The command line comes first, then the stored choice, then the default, so an explicit false
    // there beats a stored true.
    s.fullScreen = options.fullscreen.value_or(stored.fullScreen.value_or(false));
    s.vsync = options.vsync.value_or(stored.vsync.value_or(true));
    s.quality = stored.quality;
    return s;
}

std::optional<std::string> GameContext::sceneNamed(const std::string& nameOrNumber) {
    const std::string s = nameOrNumber.empty() ? std::string("0") : nameOrNumber;
    const bool number = std::all_of(s.begin(), s.end(), [](unsigned char ch) { return std::isdigit(ch); });
    // Fewer than 9 digits keeps std::stoi within int: 99999999 is the largest it can meet. A
    // longer run of digits is looked up as a name, as is "-1", whose sign is no digit.
    std::optional<std::string> name = number && s.size() < 9 ? catalog_.nameOf(std::stoi(s)) : std::optional(s);
    if (!name || !catalog_.fileOf(*name)) {
        log_->error(noSuchScene(s));
        return std::nullopt;
    }
    return name;
}

SceneServices GameContext::levelServices(Overlay* overlay) {
    SceneServices services;
    services.log = log_.get();
    services.prefs = prefs_.get();
    services.templates = templates_.get();
    services.input = &input_;
    services.audio = &audio_;
    services.ads = &ads_;
    services.overlay = overlay;
    services.scenes = switcher_.get();
    services.animators = animators_.get();
    services.assets = assets_.get();
    services.files = &files_;
    // This is the display in place at the time of the call; a later useDisplay() does not change
    // services already handed out.
    services.display = &display();
    services.texts = texts_.get();
    services.localization = &localization_;
    return services;
}

std::unique_ptr<LevelWorld> GameContext::loadLevel(const std::string& name, Vec2 screenSize,
                                                   Overlay* overlay) {
    auto file = catalog_.fileOf(name);
    if (!file) {
        log_->error(noSuchScene(name));
        return nullptr;
    }
    std::vector<std::string> errors;
    const SceneServices services = levelServices(overlay);
    LocalizeBase::ensureLanguage(services); // before any text of the first scene is written
    auto world = LevelWorld::load(*file, name, services, seed_, errors, screenSize);
    // Logged before the world is looked at, so the problems show whether or not there is one.
    for (const auto& e : errors) log_->error(e);
    if (world) log_->info("scene " + name + " loaded");
    return world;
}

std::unique_ptr<LevelLoad> GameContext::startLoad(const std::shared_ptr<SceneLoad>& handle, Vec2 screenSize,
                                                  Overlay* overlay) {
    auto file = catalog_.fileOf(handle->scene());
    if (!file) {
        // The reason goes into the handle instead of the log, because SceneChanger reads it from
        // there and reports it.
        handle->fail(noSuchScene(handle->scene()));
        return nullptr;
    }
    const SceneServices services = levelServices(overlay);
    LocalizeBase::ensureLanguage(services);
    return std::make_unique<LevelLoad>(*file, handle->scene(), services, seed_, screenSize, handle);
}

} // namespace grim
