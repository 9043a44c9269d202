#pragma once
// What the game asks of whoever runs it about whole scenes: change to another scene of the build list, or
// quit. An accepted request starts a load (SceneLoad) that the front end carries on after each frame while
// the current scene keeps running; the new scene takes over once it has loaded whole. A failed load leaves
// the current scene running and says why. RecordingSceneDirector keeps the requests (the stand-in when
// nobody runs scenes, and for tests); the app's director loads scenes for real.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/SceneLoad.h"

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
    // The load the last accepted request started, while it runs and after it ends (a request for another
    // scene while it runs replaces it, and it ends failed); nullptr before any request.
    virtual std::shared_ptr<const SceneLoad> currentLoad() const { return nullptr; }
    // How far that load is: 0 to 0.9 while it loads, as the loading panels show it (p / 0.9 of the bar).
    virtual float loadProgress() const {
        const auto load = currentLoad();
        return load ? load->progress() : 0;
    }
};

// Each request gets a load of its own (`load`) that nobody carries on: a test moves it along.
class RecordingSceneDirector final : public SceneDirector {
public:
    bool loadScene(std::string_view name) override {
        requestedName = std::string(name);
        requestedNumber.reset();
        load = std::make_shared<SceneLoad>(*requestedName);
        return true;
    }
    bool loadScene(int number) override {
        requestedNumber = number;
        requestedName.reset();
        load = std::make_shared<SceneLoad>(std::to_string(number));
        return true;
    }
    // Recorded as a request for the scene after `current`, which it cannot name without a build list.
    bool loadSceneAfter(std::string_view current) override {
        requestedNumber.reset();
        requestedName.reset();
        requestedAfter = std::string(current);
        load = std::make_shared<SceneLoad>("after " + *requestedAfter);
        return true;
    }
    void quit() override { quitRequested = true; }
    std::shared_ptr<const SceneLoad> currentLoad() const override { return load; }

    std::optional<std::string> requestedName;
    std::optional<int> requestedNumber;
    std::optional<std::string> requestedAfter;
    bool quitRequested = false;
    std::shared_ptr<SceneLoad> load;
};

} // namespace grim
