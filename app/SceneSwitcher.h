#pragma once
// The front end's answer to the game's scene requests (SceneDirector): a request is checked against the
// build list when it is made and gets its load (SceneLoad), which the loop starts after the frame that made
// it ends (SceneChanger) and carries on while the current scene runs. The last request wins: one for
// another scene while a load runs replaces that load (which ends failed, "another scene was asked for");
// one for the scene already loading keeps the load under way.
#include <memory>
#include <optional>
#include <string>

#include "platform/SceneCatalog.h"
#include "platform/SceneDirector.h"

namespace grim {

struct SceneRequest {
    std::string name;
    std::shared_ptr<SceneLoad> load;
};

class SceneSwitcher final : public SceneDirector {
  public:
    static constexpr char kReplaced[] = "another scene was asked for";

    explicit SceneSwitcher(const SceneCatalog& catalog) : catalog_(catalog) {}

    bool loadScene(std::string_view name) override;
    bool loadScene(int number) override;
    bool loadSceneAfter(std::string_view current) override;
    void quit() override { quitRequested_ = true; }
    std::shared_ptr<const SceneLoad> currentLoad() const override { return current_; }

    // The scene asked for since the last call, if any, with its load.
    std::optional<SceneRequest> takeRequest();
    bool quitRequested() const { return quitRequested_; }

  private:
    const SceneCatalog& catalog_;
    std::optional<SceneRequest> requested_;
    std::shared_ptr<SceneLoad> current_;
    bool quitRequested_ = false;
};

} // namespace grim
