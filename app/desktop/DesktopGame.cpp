#include "app/desktop/DesktopGame.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "app/ExitSignals.h"
#include "app/desktop/MemoryTuning.h"
#include "app/desktop/ScreenCapture.h"
#include "core/PrefKeys.h"
#include "platform/render/RenderList.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawList.h"

namespace grim {
namespace {

// Set while the program's statics are made, before main: the start the first frame is timed from.
const std::chrono::steady_clock::time_point processStart = std::chrono::steady_clock::now();

double millisecondsSinceStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - processStart).count();
}

} // namespace

DesktopGame::DesktopGame(GameContext& context, const AppOptions& options)
    : context_(context), options_(options), fpsAsked_(options.showFps) {}

DesktopGame::~DesktopGame() {
    // A load under way first (its worker is waited for), then the level: its components may still speak to
    // the audio and the interface while they go.
    changes_.reset();
    world_.reset();
    input_.reset();
    audio_.reset();
    ui_.reset();
    renderer_.reset();
    context_.useDisplay(nullptr);
    display_.reset();
    textures_.reset();
    window_.reset();
    SDL_Quit();
}

bool DesktopGame::open() {
    Logger& log = context_.log();
    std::string error;
    keepFreedMemoryForReuse();
    // The generated pictures are painted on worker threads while the window opens and the level loads.
    textures_ = std::make_unique<TextureLibrary>(log);
    textures_->paintAhead(TextureGenerator::ids());
    // SIGTERM and SIGINT are the game's own (ExitSignals), not turned into a quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const StartScreen& start = context_.startScreen();
    window_ = Window::open({start.size.width, start.size.height, start.fullScreen, start.vsync}, log, error);
    if (!window_) {
        log.error(error + " (run with --headless to play without a window)");
        return false;
    }
    display_ = std::make_unique<DesktopDisplay>(*window_, context_.capturesFolder(), options_.safeArea, log);
    // A chosen full-screen mode other than the desktop's; the window opened at the desktop's.
    if (start.fullScreen && start.sizeChosen) display_->setMode(start.size, true);
    display_->applyPendingMode();
    if (start.quality) display_->setQualityLevel(*start.quality);
    context_.useDisplay(display_.get());
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        log.info(std::string("no game controllers: ") + SDL_GetError());
    renderer_ = Renderer::create(*textures_, log, error);
    if (!renderer_) {
        log.error(error);
        return false;
    }
    ui_ = std::make_unique<UiRenderer>(window_->handle(), window_->glContext(), *textures_, context_.texts(), log);
    audio_ = std::make_unique<AudioMixer>(context_.audio(), log);
    input_ = std::make_unique<InputMapper>(context_.input());
    log.info("window, renderer and sound ready " + std::to_string(std::lround(millisecondsSinceStart())) +
             " ms after start");
    return true;
}

bool DesktopGame::startScene(const std::string& name) {
    world_ = context_.loadLevel(name, window_->pixelSize(), &ui_->overlay());
    if (!world_) return false;
    world_->begin();
    context_.log().info(name + " loaded " + std::to_string(std::lround(millisecondsSinceStart())) + " ms after start");
    clock_ = FrameClock(); // loading is no game time: the first frame starts from here
    return true;
}

void DesktopGame::switchScene(std::unique_ptr<LevelWorld> next) {
    audio_->stopAll();
    input_->setInterface(nullptr, window_->pixelSize(), window_->pixelsPerPoint());
    changes_->switchTo(world_, std::move(next));
    clock_ = FrameClock(); // the switch is no game time: the first frame starts from here
}

int DesktopGame::run() {
    if (!open()) return finish(1);
    if (options_.bot) bot_.emplace();
    if (!options_.inputFile.empty()) {
        std::string error;
        script_ = InputScript::load(options_.inputFile, context_.input().bindings(), error);
        if (!script_) {
            context_.log().error("input script refused: " + error);
            std::fprintf(stderr, "input script refused: %s\n", error.c_str());
            return finish(2);
        }
    }
    auto first = context_.sceneNamed(options_.scene);
    if (!first || !startScene(*first)) return finish(1);
    changes_ = std::make_unique<SceneChanger>(context_, &ui_->overlay(), false);

    const long long frames = options_.frames;
    while (!quit_) {
        pollEvents();
        if (ExitSignals::received()) quit_ = true;
        if (quit_) break;
        updatePointerLock();
        if (script_) script_->apply(static_cast<int>(frame_), context_.input(), &world_->ui());
        if (bot_) bot_->drive(world_->scene(), context_.input());
        const float dt = clock_.tick();
        drawFrame(options_.fixedFrameTime ? AppOptions::kFixedFrameTime : dt);
        fps_.addFrame(clock_.lastRealSeconds());
        frameTimes_.add(clock_.lastRealSeconds());

        if (frames >= 0 && frame_ >= frames) quit_ = true;
        if (context_.switcher().quitRequested()) quit_ = true;
        if (quit_) break;
        if (auto next = changes_->afterFrame(world_->scene(), window_->pixelSize()))
            switchScene(std::move(next));
        context_.saver().tick(realSeconds());
        showNewSaveFailure();
    }
    printSummary();
    return finish(ExitSignals::received() ? ExitSignals::exitStatus() : 0);
}

int DesktopGame::finish(int status) {
    save();
    return status;
}

void DesktopGame::save() {
    context_.files().requestSave(); // the item files, written by their owners
    context_.saver().save(realSeconds());
    showNewSaveFailure();
}

void DesktopGame::showNewSaveFailure() {
    const ProgressSaver& saver = context_.saver();
    if (saver.failures() == saveFailuresShown_) return;
    saveFailuresShown_ = saver.failures();
    // The level's own warning line, where it has one; the overlay line (drawFrame) shows on every level.
    if (!world_) return;
    if (GameObject* line = world_->scene().findWithTag("TextWarn"))
        if (Text* text = line->getComponent<Text>())
            text->text = std::string(ProgressSaver::kWarningPrefix) + saver.lastFailure();
}

void DesktopGame::pollEvents() {
    const Vec2 screen = window_->pixelSize();
    world_->ui().setScreenSize(screen);
    input_->setInterface(&world_->ui(), screen, window_->pixelsPerPoint());
    input_->setPointerLocked(window_->pointerLocked());
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        ui_->processEvent(e);
        switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_APP_TERMINATING: quit_ = true; break;
        case SDL_APP_WILLENTERBACKGROUND: save(); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                focused_ = false;
                input_->releaseAll();
                save(); // the player may not come back: switched away, the session ending, a kill
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                focused_ = true;
            } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                quit_ = true;
            }
            break;
        case SDL_KEYDOWN: onKey(e.key); break;
        default: break;
        }
        input_->handle(e);
    }
}

void DesktopGame::onKey(const SDL_KeyboardEvent& e) {
    if (e.repeat) return;
    switch (e.keysym.scancode) {
    case SDL_SCANCODE_F11:
        display_->toggleFullScreen();
        context_.prefs().SetInt(prefkeys::kFullScreen, display_->fullScreen() ? 1 : 0);
        break;
    case SDL_SCANCODE_F3: {
        const bool shown = fpsAsked_ || context_.prefs().GetInt(prefkeys::kShowFps) != 0;
        fpsAsked_ = false;
        context_.prefs().SetInt(prefkeys::kShowFps, shown ? 0 : 1);
        break;
    }
    case SDL_SCANCODE_TAB:
        if (!levelTakesScreenshots()) display_->requestCapture(ScreenCapture::timestampedName());
        break;
    default: break;
    }
}

bool DesktopGame::levelTakesScreenshots() const {
    // The level's screenshot component answers Tab itself, with the game's own file names.
    const TypeInfo* taker = TypeRegistry::instance().find("MakeScreenshotByMouseClick");
    if (!taker) return false;
    bool found = false;
    world_->scene().forEachObject([&](GameObject& o) {
        for (const auto& c : o.components()) found = found || c->type().isA(*taker);
    });
    return found;
}

bool DesktopGame::playWantsPointerLock() const {
    // A level in play (it has a player), or the game asking for it; never on a touch screen, and never
    // while a panel (the end panel, a note, a keypad) holds the pointer free to take clicks. Never while
    // the bot plays either: the person watching keeps the pointer, and their mouse does not turn its view.
    if (bot_ || context_.input().touchInUse() || world_->scene().screen().pointerFree()) return false;
    return context_.input().cursorLockRequested() || world_->scene().findWithTag("Player") != nullptr;
}

void DesktopGame::updatePointerLock() {
    const bool lock = focused_ && playWantsPointerLock();
    window_->setPointerLocked(lock);
    input_->setPointerLocked(window_->pointerLocked());
}

void DesktopGame::drawFrame(float dt) {
    const Vec2 screen = window_->pixelSize();
    const int width = static_cast<int>(screen.x), height = static_cast<int>(screen.y);
    ui_->beginFrame(screen);
    world_->scene().frame(dt);

    const RenderList list = buildRenderList(world_->scene());
    renderer_->setQuality(display_->renderSettings());
    renderer_->render(list, width, height);
    ui_->drawWidgets(buildUiDrawList(world_->scene()));
    // The options page may switch the counter too: the stored choice is read each frame.
    if (fpsAsked_ || context_.prefs().GetInt(prefkeys::kShowFps) != 0) ui_->drawFrameRate(fps_.framesPerSecond());
    if (const std::string warning = context_.saver().warning(realSeconds()); !warning.empty())
        ui_->drawWarning(warning);
    ui_->endFrame();
    audio_->update(world_->scene());
    ++frame_;

    if (options_.screenshotAt >= 0 && frame_ == options_.screenshotAt && !options_.screenshotFile.empty())
        ScreenCapture::save(options_.screenshotFile, width, height, context_.log());
    for (const std::filesystem::path& file : display_->takeCaptures())
        ScreenCapture::save(file, width, height, context_.log());
    window_->present();
    if (firstFrameSeconds_ < 0) firstFrameSeconds_ = millisecondsSinceStart() / 1000;
    display_->applyPendingMode();
}

void DesktopGame::printSummary() const {
    const Vec2 screen = window_->pixelSize();
    char line[256];
    int used = std::snprintf(line, sizeof line,
                             "%lld frames of %s at %.0f x %.0f: %.1f frames per second, worst 1 %% of frames %.1f ms",
                             frame_, world_ ? world_->scene().name().c_str() : "-", screen.x, screen.y,
                             fps_.averageFramesPerSecond(), frameTimes_.worstMeanSeconds() * 1000);
    if (firstFrameSeconds_ >= 0 && used > 0 && used < static_cast<int>(sizeof line))
        std::snprintf(line + used, sizeof line - static_cast<std::size_t>(used), ", first frame %.0f ms after start",
                      firstFrameSeconds_ * 1000);
    context_.log().info(line);
    std::printf("%s\n", line);
}

} // namespace grim
