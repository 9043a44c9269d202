#pragma once
// The game's window with its OpenGL 3.3 core context: resizable, windowed or full screen (the desktop's
// resolution, toggled with F11), vertical sync when the driver offers it, and the pointer lock used
// while playing.
#include <memory>
#include <string>

#include <SDL.h>

#include "platform/Log.h"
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
    void setFullscreen(bool on);
    void toggleFullscreen() { setFullscreen(!fullscreen_); }

    // Hides the pointer and reports only its motion (looking around).
    void setPointerLocked(bool locked);
    bool pointerLocked() const { return locked_; }

    void present() { SDL_GL_SwapWindow(window_); }

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool fullscreen_ = false;
    bool locked_ = false;
};

} // namespace grim
