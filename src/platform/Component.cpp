/*
 * Passes a component's calls for routines, timers and logging on to the scene of its owning
 * object, and keeps the shared anchor that references hold. Those calls, like transform() and
 * services(), go through the owner, so it must be set first; setEnabled() also works before that.
 */
#include "platform/Component.h"

#include <algorithm>
#include <functional>

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace grim {

const TypeInfo& Component::staticType() {
    // The static local makes the registration run once, on the first call, even when several
    // threads arrive together.
    static const TypeInfo& info = [] () -> const TypeInfo& {
        TypeInfo& t = TypeRegistry::instance().add("Component");
        TypeBuilder<Component> builder(t);
        describe(builder);
        return t;
    }();
    return info;
}

void Component::describe(TypeBuilder<Component>& t) {
    t.field("enabled", &Component::enabled_, "whether the component runs (its object must be active too)");
}

Component::Component() : anchor_(std::make_shared<Anchor>()) { anchor_->target = static_cast<Component*>(this); }

// The anchor is shared and can outlive the component, so its holders then find null and not a
// dangling pointer.
Component::~Component() { anchor_->target = nullptr; }

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }
const SceneServices& Component::services() const { return owner_->scene().services(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Without an owner there is no scene to tell, and only the flag changes.
    if (owner_) owner_->scene().onComponentEnabledChanged(*this);
}

void Component::startRoutine(std::string name, Routine routine) {
    scene().startRoutine(*this, std::move(name), std::move(routine));
}
void Component::stopRoutine(std::string_view name) { scene().stopRoutines(*this, name); }
void Component::stopAllRoutines() { scene().stopAllRoutines(*this); }
void Component::invoke(std::string name, float delay, float repeat) {
    scene().invoke(*this, std::move(name), delay, repeat);
}
void Component::cancelInvoke(std::string_view name) { scene().cancelInvoke(*this, name); }
void Component::cancelInvoke() { scene().cancelInvoke(*this, {}); }
bool Component::isInvoking(std::string_view name) const { return scene().isInvoking(*this, name); }

void Component::logOnce(LogLevel level, std::string_view line) const {
    if (!loggedOnce_) loggedOnce_ = std::make_unique<std::vector<std::size_t>>();
    // Only the hash is kept, not the text. A line that carries a changing number hashes
    // differently each time and is written again.
    const std::size_t hash = std::hash<std::string_view>{}(line);
    if (std::find(loggedOnce_->begin(), loggedOnce_->end(), hash) != loggedOnce_->end()) return;
    loggedOnce_->push_back(hash);
    scene().log().write(level, line);
}

} // namespace grim
