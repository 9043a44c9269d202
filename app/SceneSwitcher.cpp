/*
 * Holds at most one untaken request, beside the newest load, whose state decides whether a new
 * request joins it or replaces it.
 */
#include "app/SceneSwitcher.h"

namespace grim {

bool SceneSwitcher::loadScene(std::string_view name) {
    if (!catalog_.fileOf(name)) return false;
    if (current_ && !current_->done()) {
        if (current_->scene() == name) return true; // already on its way
        current_->fail(kReplaced);
    }
    current_ = std::make_shared<SceneLoad>(std::string(name));
    requested_ = SceneRequest{std::string(name), current_};
    return true;
}

bool SceneSwitcher::loadScene(int number) {
    auto name = catalog_.nameOf(number);
    return name && loadScene(*name);
}

bool SceneSwitcher::loadSceneAfter(std::string_view current) {
    const auto number = catalog_.numberOf(current);
    return number && loadScene(*number + 1);
}

std::optional<SceneRequest> SceneSwitcher::takeRequest() {
    auto r = std::move(requested_);
    // A moved-from optional still holds a value, so without this the next call would return an
    // emptied request.
    requested_.reset();
    return r;
}

} // namespace grim
