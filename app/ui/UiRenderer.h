#pragma once
// The interface on the desktop, drawn with the immediate-mode interface library over the world: the scene's
// widgets (buildUiDrawList) into its background list, the overlay pass into its foreground list, and the
// frame-rate counter. Everything is in screen pixels with the origin at the top-left; the widget layout's
// bottom-left origin is flipped here.
#include <memory>
#include <string_view>
#include <vector>

#include <SDL.h>

#include "app/ui/InterfaceOverlay.h"
#include "app/render/TextureLibrary.h"
#include "app/ui/UiFonts.h"
#include "app/ui/UiPainter.h"
#include "platform/ContentTexts.h"
#include "platform/Log.h"
#include "platform/ui/UiDrawList.h"

namespace grim {

class UiRenderer {
public:
    // The font and the characters it is baked with come from the content (`texts`).
    UiRenderer(SDL_Window* window, void* glContext, TextureLibrary& textures, const ContentTexts& texts, Logger& log);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // The library's own input, for its debug windows.
    void processEvent(const SDL_Event& event);

    // Starts an interface frame for a screen of `pixels`; the overlay takes draws from here on.
    void beginFrame(Vec2 pixels);
    void drawWidgets(const std::vector<UiDrawItem>& items);
    void drawFrameRate(double framesPerSecond);
    // One line of warning from the front end itself (a failed save), over everything near the top.
    void drawWarning(std::string_view text);
    // Draws everything of this frame into the window's picture.
    void endFrame();

    Overlay& overlay() { return *overlay_; }

private:
    TextureLibrary& textures_;
    std::unique_ptr<UiFonts> fonts_;
    std::unique_ptr<UiPainter> painter_;
    std::unique_ptr<InterfaceOverlay> overlay_;
    Vec2 screen_;
};

} // namespace grim
