#pragma once
// The front end's answer to the game's scene requests (SceneDirector): a request is checked against the
// build list when it is made and carried out by the loop after the frame that made it ends.
#include <optional>
#include <string>

#include "platform/SceneCatalog.h"
#include "platform/SceneDirector.h"

namespace grim {

class SceneSwitcher final : public SceneDirector {
public:
    explicit SceneSwitcher(const SceneCatalog& catalog) : catalog_(catalog) {}

    bool loadScene(std::string_view name) override;
    bool loadScene(int number) override;
    bool loadSceneAfter(std::string_view current) override;
    void quit() override { quitRequested_ = true; }

    // The scene asked for since the last call, if any.
    std::optional<std::string> takeRequest();
    bool quitRequested() const { return quitRequested_; }

private:
    const SceneCatalog& catalog_;
    std::optional<std::string> requested_;
    bool quitRequested_ = false;
};

} // namespace grim
