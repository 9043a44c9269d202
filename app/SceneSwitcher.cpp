#include "app/SceneSwitcher.h"

namespace grim {

bool SceneSwitcher::loadScene(std::string_view name) {
    if (!catalog_.fileOf(name)) return false;
    requested_ = std::string(name);
    return true;
}

bool SceneSwitcher::loadScene(int number) {
    auto name = catalog_.nameOf(number);
    if (!name) return false;
    requested_ = *name;
    return true;
}

bool SceneSwitcher::loadSceneAfter(std::string_view current) {
    const auto number = catalog_.numberOf(current);
    return number && loadScene(*number + 1);
}

std::optional<std::string> SceneSwitcher::takeRequest() {
    auto r = std::move(requested_);
    requested_.reset();
    return r;
}

} // namespace grim
