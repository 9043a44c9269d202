#pragma once
// The game's window with its OpenGL 3.3 core context: resizable, windowed (centred) or full screen (at the
// desktop's resolution, or at another of the display's modes), vertical sync when the driver offers it,
// and the pointer lock used while playing.
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/Log.h"
#include "platform/Display.h"
#include "platform/Math.h"

namespace grim {

struct WindowSettings {
    int width = 1280, height = 720;
    bool fullscreen = false;
    bool vsync = true;
};

class Window {
public:
    // Nullptr with the reason in `error` when there is no display or no suitable OpenGL.
    static std::unique_ptr<Window> open(const WindowSettings& settings, Logger& log, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* handle() const { return window_; }
    void* glContext() const { return context_; }
    std::uint32_t id() const { return SDL_GetWindowID(window_); }

    // The picture's size in pixels (more than the window's size in points on high-density screens).
    Vec2 pixelSize() const;
    // Pixels per window point, for pointer positions that come in points.
    Vec2 pixelsPerPoint() const;

    bool fullscreen() const { return fullscreen_; }
    // The display's full-screen modes as the video driver lists them (repeats and any order), and the
    // desktop's own.
    std::vector<ScreenMode> displayModes() const;
    ScreenMode desktopMode() const;
    // Full screen at `mode` (the desktop's own full screen when it is the desktop's mode), or a window of
    // that size in points, centred. False with the driver's reason logged when it refuses.
    bool setMode(ScreenMode mode, bool fullscreen);
    // The window's size in points when it is not full screen (what leaving full screen returns to).
    ScreenMode windowedSize() const { return windowed_; }

    bool vsync() const { return vsync_; }
    void setVsync(bool on);

    // Hides the pointer and reports only its motion (looking around).
    void setPointerLocked(bool locked);
    bool pointerLocked() const { return locked_; }

    void present() { SDL_GL_SwapWindow(window_); }

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    Logger* log_ = nullptr;
    bool fullscreen_ = false;
    bool vsync_ = false;
    ScreenMode windowed_{1280, 720};
    bool locked_ = false;
};

} // namespace grim
