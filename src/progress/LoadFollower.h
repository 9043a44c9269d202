#pragma once
// What a loading panel follows: the scenes service's current load from the moment the panel showed, moving
// on to the load that replaced it when the player (or the game) asked for another scene meanwhile. Each
// frame it gives the progress to show, or why the load failed for good, so the panel can give the screen
// back to the menu it hid.
#include <memory>
#include <optional>
#include <string>

namespace grim {

class SceneDirector;
class SceneLoad;

class LoadFollower {
  public:
    // Starts following the load the service is carrying out now.
    void follow(const SceneDirector& scenes);

    struct Step {
        float progress = 0;                 // 0 to 0.9, as the panels show it
        std::optional<std::string> failure; // set once: the load failed and nothing replaced it
    };
    Step step(const SceneDirector& scenes);

  private:
    std::shared_ptr<const SceneLoad> load_;
};

} // namespace grim
