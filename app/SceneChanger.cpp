#include "app/SceneChanger.h"

#include "platform/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/WarningLine.h"

namespace grim {

SceneChanger::~SceneChanger() = default;

std::unique_ptr<LevelWorld> SceneChanger::afterFrame(Scene& current, Vec2 screenSize) {
    if (auto request = context_.switcher().takeRequest()) {
        load_.reset(); // the one it replaced (already ended as replaced) stops here
        load_ = context_.startLoad(request->load, screenSize, overlay_);
        if (!load_) reportFailure(current, request->load->reason());
    }
    if (!load_) return nullptr;
    if (waitForWorker_)
        load_->step(true);
    else
        load_->stepFor(kStepBudgetMs);
    if (load_->failed()) {
        const bool replaced = load_->handle()->reason() == SceneSwitcher::kReplaced;
        for (const auto& e : load_->errors())
            context_.log().error(e);
        if (!replaced) reportFailure(current, load_->handle()->reason());
        load_.reset();
        return nullptr;
    }
    if (!load_->ready()) return nullptr;
    switching_ = load_->handle();
    auto next = load_->take();
    load_.reset();
    return next;
}

void SceneChanger::switchTo(std::unique_ptr<LevelWorld>& world, std::unique_ptr<LevelWorld> next) {
    // The old level goes before the next begins: nothing of it must see the new one, and what it writes
    // as it goes (the item files) is there for the new one's start to read.
    world.reset();
    world = std::move(next);
    world->begin();
    context_.log().info("scene " + world->scene().name() + " loaded");
    if (switching_) switching_->finish();
    switching_.reset();
}

void SceneChanger::reportFailure(Scene& current, const std::string& reason) {
    ++failures_;
    lastFailure_ = reason;
    context_.log().error(lastFailure_);
    if (GameObject* line = current.findWithTag("TextWarn"))
        if (Text* text = line->getComponent<Text>()) WarningLine::show(*text, lastFailure_, kWarningSeconds);
}

} // namespace grim
