/*
 * Turns mode changes and captures into requests that the frame loop collects later, while vertical
 * sync goes straight to the window. setMode() stores one pending mode, which currentSize() and
 * fullScreen() report until applyPendingMode() hands it to the window. requestCapture() queues
 * names; takeCaptures() turns them into file paths and empties the queue, leaving the writing of
 * the pictures to its caller.
 */
#include "app/desktop/DesktopDisplay.h"

#include <algorithm>

#include "app/desktop/Window.h"
#include "platform/DataFiles.h"

namespace grim {

DesktopDisplay::DesktopDisplay(Window& window, std::filesystem::path capturesFolder, SafeAreaInsets safeArea,
                               Logger& log)
    : window_(window), captures_(std::move(capturesFolder)), safeArea_(safeArea), log_(log) {}

std::vector<ScreenMode> DesktopDisplay::distinctModes(std::vector<ScreenMode> modes) {
    std::erase_if(modes, [](ScreenMode m) { return m.width <= 0 || m.height <= 0; });
    auto smaller = [](ScreenMode a, ScreenMode b) {
        return a.width != b.width ? a.width < b.width : a.height < b.height;
    };
    // std::unique drops only neighbouring repeats, so the sort has to come first: 1920x1080,
    // 1280x720, 1920x1080 ends as 1280x720, 1920x1080.
    std::sort(modes.begin(), modes.end(), smaller);
    modes.erase(std::unique(modes.begin(), modes.end()), modes.end());
    return modes;
}

std::vector<ScreenMode> DesktopDisplay::screenModes() const {
    return distinctModes(window_.displayModes());
}

ScreenMode DesktopDisplay::currentSize() const {
    if (pending_) return pending_->mode;
    const Vec2 pixels = window_.pixelSize();
    return {static_cast<int>(pixels.x), static_cast<int>(pixels.y)};
}

bool DesktopDisplay::fullScreen() const {
    // A waiting mode counts as the current one, so a caller that toggles and reads back at once,
    // as the F11 key does to store the preference, gets the new state.
    return pending_ ? pending_->fullScreen : window_.fullscreen();
}

void DesktopDisplay::setMode(ScreenMode mode, bool fullScreen) {
    if (mode.width <= 0 || mode.height <= 0) {
        log_.warn("a screen mode of " + std::to_string(mode.width) + " x " + std::to_string(mode.height) +
                  " was refused");
        return;
    }
    // A later request in the same frame replaces this one.
    pending_ = PendingMode{mode, fullScreen};
}

void DesktopDisplay::toggleFullScreen() {
    if (fullScreen())
        setMode(window_.windowedSize(), false);
    else
        setMode(window_.desktopMode(), true);
}

void DesktopDisplay::applyPendingMode() {
    if (!pending_) return;
    const PendingMode wanted = *pending_;
    // Cleared before the window is asked, so a change that fails is not tried again on the next
    // frame.
    pending_.reset();
    if (window_.setMode(wanted.mode, wanted.fullScreen))
        log_.info("screen: " + std::to_string(wanted.mode.width) + " x " +
                  std::to_string(wanted.mode.height) +
                  (wanted.fullScreen ? ", full screen" : ", in a window"));
}

bool DesktopDisplay::vsync() const {
    return window_.vsync();
}
void DesktopDisplay::setVsync(bool on) {
    window_.setVsync(on);
}

void DesktopDisplay::setQualityLevel(int level) {
    // An index outside the table leaves the level as it was.
    if (level >= 0 && level < static_cast<int>(kRenderQualities.size())) quality_ = level;
}

std::optional<std::filesystem::path> DesktopDisplay::captureFile(const std::filesystem::path& folder,
                                                                 const std::string& relativeName,
                                                                 std::string* error) {
    if (!DataFiles::isPlainName(relativeName, error)) return std::nullopt;
    const std::filesystem::path name(relativeName);
    // Only an exact ".png" is taken off, keeping any subfolder: "a/shot.png" gives "a/shot", while
    // "shot.jpg" stays whole and becomes "shot.jpg.png".
    const std::filesystem::path stem = name.extension() == ".png" ? name.parent_path() / name.stem() : name;
    std::filesystem::path file = folder / (stem.string() + ".png");
    for (int n = 2; std::filesystem::exists(file); ++n)
        file = folder / (stem.string() + "-" + std::to_string(n) + ".png");
    return file;
}

bool DesktopDisplay::requestCapture(const std::string& relativeName) {
    std::string error;
    // Checked here as well as in captureFile(), so the asker learns of a bad name at once.
    if (!DataFiles::isPlainName(relativeName, &error)) {
        log_.warn("screenshot \"" + relativeName + "\" refused: " + error);
        return false;
    }
    captureNames_.push_back(relativeName);
    return true;
}

std::vector<std::filesystem::path> DesktopDisplay::takeCaptures() {
    // Named one by one as they are written, so two asks for one name in a frame make two files.
    std::vector<std::filesystem::path> files;
    for (const std::string& name : captureNames_)
        if (auto file = captureFile(captures_, name, nullptr)) files.push_back(*file);
    captureNames_.clear();
    return files;
}

} // namespace grim
