#pragma once
// What the game may ask of the screen it is shown on: the full-screen modes the display offers, the size
// and full-screen state it has now, setting a mode, vertical sync, the graphics quality levels, the part
// of the screen a phone's notch or rounded corners leave free, and capturing the picture to a PNG file.
// The desktop front end answers for the window (app/desktop/DesktopDisplay); RecordingDisplay stands in
// headless and in tests, remembering what was asked.
#include <string>
#include <vector>

namespace grim {

struct ScreenMode {
    int width = 0;
    int height = 0;
    bool operator==(const ScreenMode&) const = default;
};

// Pixels kept clear at each edge of the screen (a notch, rounded corners, a home bar).
struct SafeAreaInsets {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const SafeAreaInsets&) const = default;
};

class Display {
public:
    virtual ~Display() = default;

    // Full-screen modes of the display, smallest first, without repeats.
    virtual std::vector<ScreenMode> screenModes() const = 0;
    // The picture's size now, in pixels.
    virtual ScreenMode currentSize() const = 0;
    virtual bool fullScreen() const = 0;
    // A window of that size, or full screen at that mode; the picture changes after the frame.
    virtual void setMode(ScreenMode mode, bool fullScreen) = 0;

    virtual bool vsync() const = 0;
    virtual void setVsync(bool on) = 0;

    // Graphics quality levels from the lowest, by name ("Low", "Medium", "High").
    virtual std::vector<std::string> qualityNames() const = 0;
    virtual int qualityLevel() const = 0;
    // Out-of-range levels are ignored.
    virtual void setQualityLevel(int level) = 0;

    virtual SafeAreaInsets safeArea() const = 0;

    // Saves the next picture as a PNG under the captures folder. `relativeName` is a plain relative name
    // (folders allowed, no "..", no absolute path); a name already taken is never overwritten: the capture
    // goes to the first free "<stem>-2.png", "-3" ... beside it. False when the name is refused.
    virtual bool requestCapture(const std::string& relativeName) = 0;
};

// Remembers what the game asked; modes, quality names and safe area are what a test sets.
class RecordingDisplay final : public Display {
public:
    std::vector<ScreenMode> modes{{1280, 720}, {1600, 900}, {1920, 1080}};
    ScreenMode size{1280, 720};
    bool full = false;
    bool sync = true;
    std::vector<std::string> qualities{"Low", "Medium", "High"};
    int quality = 2;
    SafeAreaInsets insets;
    std::vector<std::string> captures; // names asked for, in order
    int modeChanges = 0;

    std::vector<ScreenMode> screenModes() const override { return modes; }
    ScreenMode currentSize() const override { return size; }
    bool fullScreen() const override { return full; }
    void setMode(ScreenMode mode, bool fullScreen) override {
        size = mode;
        full = fullScreen;
        ++modeChanges;
    }
    bool vsync() const override { return sync; }
    void setVsync(bool on) override { sync = on; }
    std::vector<std::string> qualityNames() const override { return qualities; }
    int qualityLevel() const override { return quality; }
    void setQualityLevel(int level) override {
        if (level >= 0 && level < static_cast<int>(qualities.size())) quality = level;
    }
    SafeAreaInsets safeArea() const override { return insets; }
    bool requestCapture(const std::string& relativeName) override {
        captures.push_back(relativeName);
        return true;
    }
};

} // namespace grim
