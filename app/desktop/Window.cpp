/*
 * Opens an SDL window with its OpenGL context and changes its size, full-screen state, vertical
 * sync and pointer lock. Opening fills the object step by step, so a failure on the way destroys
 * it and the destructor frees just what was made. The stored full-screen flag and windowed size
 * guide later mode changes, while current sizes are asked of SDL because the player can resize the
 * window.
 */
#include "app/desktop/Window.h"

#include <algorithm>

#include "app/render/Gl.h"

namespace grim {

std::unique_ptr<Window> Window::open(const WindowSettings& settings, Logger& log, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    // These have to be set before the window is made, because SDL picks the window's pixel format
    // from them at that moment.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    // From here on, returning nullptr runs the destructor, which also stops the subsystems started
    // above. The return before this point has no window object to clean up.
    std::unique_ptr<Window> w(new Window());
    w->log_ = &log;
    w->windowed_ = {settings.width, settings.height};
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    int width = settings.width, height = settings.height;
    SDL_DisplayMode desktop;
    if (settings.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // Made at the desktop's size from the start: without a window manager to grow it, a full-screen
        // window would otherwise keep its windowed size.
        if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) width = desktop.w, height = desktop.h;
    }
    w->window_ = SDL_CreateWindow("Grimlight", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!w->window_) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return nullptr;
    }
    // The size to come back to when F11 leaves full screen.
    if (settings.fullscreen) SDL_SetWindowSize(w->window_, settings.width, settings.height);
    w->fullscreen_ = settings.fullscreen;
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    // The swap interval and glGetString below both act on the current context, so this comes
    // first.
    SDL_GL_MakeCurrent(w->window_, w->context_);
    w->setVsync(settings.vsync);
    log.info(std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
             reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ", video driver " + SDL_GetCurrentVideoDriver());
    return w;
}

// The context goes before the window it was made for, and the video system last, since both depend
// on it.
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Vec2 Window::pixelSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 Window::pixelsPerPoint() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    Vec2 pixels = pixelSize();
    // A window 1280 points wide with 2560 pixels gives 2. A size of zero gives 1 instead of a
    // division by zero.
    return {w > 0 ? pixels.x / w : 1.f, h > 0 ? pixels.y / h : 1.f};
}

std::vector<ScreenMode> Window::displayModes() const {
    // SDL gives a negative index when it cannot tell the display; the first one is used then.
    const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
    std::vector<ScreenMode> modes;
    const int count = SDL_GetNumDisplayModes(display);
    // On an error the count is negative, so the loop does not run and the list stays empty.
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(display, i, &m) == 0) modes.push_back({m.w, m.h});
    }
    return modes;
}

ScreenMode Window::desktopMode() const {
    SDL_DisplayMode m;
    // When the desktop's mode cannot be read, the windowed size stands in for it.
    if (SDL_GetDesktopDisplayMode(std::max(SDL_GetWindowDisplayIndex(window_), 0), &m) != 0) return windowed_;
    return {m.w, m.h};
}

bool Window::setMode(ScreenMode mode, bool fullscreen) {
    if (mode.width <= 0 || mode.height <= 0) return false;
    auto refused = [&](const char* what) {
        log_->warn(std::string("the screen mode was refused (") + what + "): " + SDL_GetError());
        return false;
    };
    int pointsWide = 0, pointsHigh = 0;
    // Read afresh, since windowed_ does not follow the player's resizing of the window.
    SDL_GetWindowSize(window_, &pointsWide, &pointsHigh);
    if (!fullscreen) {
        // Already so: the window stays where the player put it.
        if (!fullscreen_ && mode == ScreenMode{pointsWide, pointsHigh}) return true;
        // Full screen is left before the new size is set, so that the size applies to the window
        // itself.
        if (fullscreen_ && SDL_SetWindowFullscreen(window_, 0) != 0) return refused("leaving full screen");
        fullscreen_ = false;
        windowed_ = mode;
        SDL_SetWindowSize(window_, mode.width, mode.height);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        return true;
    }
    // Skipped when already full screen: the size read above is then the full-screen one and would
    // overwrite the window's.
    if (!fullscreen_) windowed_ = {pointsWide, pointsHigh}; // what leaving full screen comes back to
    if (mode == desktopMode()) {
        if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return refused("desktop full screen");
    } else {
        // The nearest mode the display has.
        SDL_DisplayMode wanted{}, closest{};
        wanted.w = mode.width, wanted.h = mode.height;
        const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
        // SDL looks for a mode at least as large as the one asked for: 1300x700 on a display with
        // 1280x720 and 1920x1080 gives 1920x1080. It finds none when all are smaller. This is
        // settled before full screen is left, so such a refusal does not disturb the picture.
        if (!SDL_GetClosestDisplayMode(display, &wanted, &closest)) return refused("no such mode");
        if (fullscreen_) SDL_SetWindowFullscreen(window_, 0);
        if (SDL_SetWindowDisplayMode(window_, &closest) != 0) return refused("mode");
        if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) != 0) return refused("full screen");
    }
    fullscreen_ = true;
    return true;
}

// vsync_ keeps what the driver granted, not what was asked for: when it refuses, the interval is
// set to 0 and vsync() reports false.
void Window::setVsync(bool on) {
    if (on && SDL_GL_SetSwapInterval(1) != 0) {
        log_->info(std::string("vertical sync is not available: ") + SDL_GetError());
        on = false;
    }
    if (!on) SDL_GL_SetSwapInterval(0);
    vsync_ = on;
}

void Window::setPointerLocked(bool locked) {
    if (locked == locked_) return;
    // A refused lock leaves locked_ false, so asking again later makes a new attempt.
    locked_ = SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE) == 0 && locked;
}

} // namespace grim
