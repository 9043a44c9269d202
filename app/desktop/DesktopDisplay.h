#pragma once
// The Display service for the game's window: the display's full-screen modes, the window's size and
// full-screen state, mode changes (carried out after the frame is shown, so a frame is never drawn half
// in one size), vertical sync, the quality levels the renderer draws at, the safe area (none on a
// desktop unless --safe-area asks for one) and captures of the picture into the captures folder.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/render/RenderQuality.h"
#include "platform/Display.h"
#include "platform/Log.h"

namespace grim {

class Window;

class DesktopDisplay final : public Display {
  public:
    DesktopDisplay(Window& window, std::filesystem::path capturesFolder, SafeAreaInsets safeArea,
                   Logger& log);

    std::vector<ScreenMode> screenModes() const override;
    ScreenMode currentSize() const override;
    bool fullScreen() const override;
    void setMode(ScreenMode mode, bool fullScreen) override;
    bool vsync() const override;
    void setVsync(bool on) override;
    std::vector<std::string> qualityNames() const override { return renderQualityNames(); }
    int qualityLevel() const override { return quality_; }
    void setQualityLevel(int level) override;
    SafeAreaInsets safeArea() const override { return safeArea_; }
    bool requestCapture(const std::string& relativeName) override;

    // What the renderer draws at now.
    const RenderQuality& renderSettings() const { return renderQuality(quality_); }
    // Full screen at the desktop's own mode, or back to the window; stored by the caller.
    void toggleFullScreen();
    // After the frame is shown: the mode last asked for, if any.
    void applyPendingMode();
    // The files the frame just drawn goes to, each at a free name; the requests are then forgotten.
    std::vector<std::filesystem::path> takeCaptures();

    // The driver's list made fit for choosing from: smallest first (by width, then height), without
    // repeats (the same size at other refresh rates) or empty sizes.
    static std::vector<ScreenMode> distinctModes(std::vector<ScreenMode> modes);
    // Where a capture named `relativeName` goes under `folder`: the name as given (".png" added when it
    // has another ending), or, when that file exists, the first free "<stem>-2.png", "-3" ... beside it.
    // Nothing, with the reason, for a name that is not a plain relative name.
    static std::optional<std::filesystem::path>
    captureFile(const std::filesystem::path& folder, const std::string& relativeName, std::string* error);

  private:
    struct PendingMode {
        ScreenMode mode;
        bool fullScreen;
    };

    Window& window_;
    std::filesystem::path captures_;
    SafeAreaInsets safeArea_;
    Logger& log_;
    int quality_ = kDefaultRenderQuality;
    std::optional<PendingMode> pending_;
    std::vector<std::string> captureNames_;
};

} // namespace grim
