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

std::optional<std::string> SceneSwitcher::takeRequest() {
    auto r = std::move(requested_);
    requested_.reset();
    return r;
}

} // namespace grim
