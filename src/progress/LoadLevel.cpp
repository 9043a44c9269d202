/*
 * Starts a level load from a menu and polls the follower from a routine each frame. startFresh
 * asks the scenes service first; showLoading then swaps the menu for the panel and remembers in
 * hidden_ what it hid. The routine ends by itself only on failure, when loadFailed uses hidden_ to
 * undo the swap.
 */
#include "progress/LoadLevel.h"

#include <algorithm>

#include "core/PrefKeys.h"
#include "core/ProtectedPrefs.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneDirector.h"
#include "platform/ui/Text.h"
#include "progress/SceneLoading.h"
#include "ui/Wording.h"

namespace grim {

GRIM_REGISTER(LoadLevel) {
    t.field("sceneLoading", &LoadLevel::sceneLoading, "the loading panel whose bar and text follow the load");
    t.field("scenLoad", &LoadLevel::scenLoad, "the loading panel's object, shown when loading starts");
    t.field("destroyUI", &LoadLevel::destroyUI, "menu objects hidden when loading starts");
    t.field("statusText", &LoadLevel::statusText, "says why a load failed (or why Continue is not offered)");
    t.method("LoadLevels", &LoadLevel::LoadLevels);
}

namespace {
constexpr char kLoadingRoutine[] = "AsuncLoad";

void setActive(const ObjectRef& object, bool active) {
    if (object) object->setActive(active);
}
} // namespace

bool LoadLevel::startFresh(int number) {
    if (!services().scenes->loadScene(number)) {
        scene().log().warn(gameObject().path() + ": LoadLevel: no scene number " + std::to_string(number) +
                           " in the build list");
        return false;
    }
    // Lowered only after the request was accepted, so a refused number leaves the saved game
    // continuable.
    ProtectedPrefs(*services().prefs).SetInt(prefkeys::kNullScene, 0);
    showLoading(false);
    return true;
}

void LoadLevel::showLoading(bool panelFirst) {
    if (panelFirst) setActive(scenLoad, true);
    // Only what showed comes back if the load fails: a page that was closed (the level select, the
    // difficulty page) stays closed.
    hidden_.clear();
    for (const ObjectRef& o : destroyUI) {
        // The state is read before the object is hidden; after setActive it would always read as
        // inactive and nothing would be remembered.
        if (o && o->activeSelf()) hidden_.push_back(o);
        setActive(o, false);
    }
    if (!panelFirst) setActive(scenLoad, true);
    // Must come after the scene request, since it takes whichever load is current at this moment.
    follower_.follow(*services().scenes);
    // Stopping the old routine first keeps two from polling follower_, where one could consume the
    // failure, which is reported once.
    stopRoutine(kLoadingRoutine);
    startRoutine(kLoadingRoutine, AsuncLoad());
}

void LoadLevel::say(const std::string& text) {
    if (statusText) statusText->text = Wording(services()).words(text);
}

Routine LoadLevel::AsuncLoad() {
    for (;;) {
        const LoadFollower::Step step = follower_.step(*services().scenes);
        if (step.failure) {
            loadFailed(*step.failure);
            co_return;
        }
        if (sceneLoading) sceneLoading->showProgress(step.progress);
        co_await nextFrame();
    }
}

void LoadLevel::loadFailed(const std::string& reason) {
    scene().log().warn(gameObject().path() + ": " + reason);
    setActive(scenLoad, false);
    for (const ObjectRef& o : hidden_)
        setActive(o, true);
    hidden_.clear();
    say(reason);
}

} // namespace grim
