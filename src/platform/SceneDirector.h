#pragma once
// What the game asks of whoever runs it about whole scenes: change to another scene of the build list, or
// quit. The front end carries a request out after the current frame ends, so the scene that asked finishes
// its frame first. RecordingSceneDirector keeps the requests (the stand-in when nobody runs scenes, and for
// tests); the app's director switches scenes for real.
#include <optional>
#include <string>
#include <string_view>

namespace grim {

class SceneDirector {
public:
    virtual ~SceneDirector() = default;
    // Asks for the scene of that name; false (and nothing changes) when the build list has none.
    virtual bool loadScene(std::string_view name) = 0;
    // By build number (0 is the main menu).
    virtual bool loadScene(int number) = 0;
    // The scene that follows `current` in the build list (a level's "next level"); false when `current`
    // is the last one or not listed.
    virtual bool loadSceneAfter(std::string_view current) = 0;
    virtual void quit() = 0;
    // How far the scene asked for last has loaded: 0 to 0.9 while it loads, as the loading panels show
    // it (p / 0.9 of the bar). A director that switches scenes whole after the frame reports 0.
    virtual float loadProgress() const { return 0; }
};

class RecordingSceneDirector final : public SceneDirector {
public:
    bool loadScene(std::string_view name) override {
        requestedName = std::string(name);
        requestedNumber.reset();
        return true;
    }
    bool loadScene(int number) override {
        requestedNumber = number;
        requestedName.reset();
        return true;
    }
    // Recorded as a request for the scene after `current`, which it cannot name without a build list.
    bool loadSceneAfter(std::string_view current) override {
        requestedNumber.reset();
        requestedName.reset();
        requestedAfter = std::string(current);
        return true;
    }
    void quit() override { quitRequested = true; }

    std::optional<std::string> requestedName;
    std::optional<int> requestedNumber;
    std::optional<std::string> requestedAfter;
    bool quitRequested = false;
};

} // namespace grim
