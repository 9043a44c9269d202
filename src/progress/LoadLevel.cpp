#include "progress/LoadLevel.h"

#include "core/PrefKeys.h"
#include "core/ProtectedPrefs.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneDirector.h"
#include "progress/SceneLoading.h"

namespace grim {

GRIM_REGISTER(LoadLevel) {
    t.field("sceneLoading", &LoadLevel::sceneLoading, "the loading panel whose bar and text follow the load");
    t.field("scenLoad", &LoadLevel::scenLoad, "the loading panel's object, shown when loading starts");
    t.field("destroyUI", &LoadLevel::destroyUI, "menu objects hidden when loading starts");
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
    ProtectedPrefs(*services().prefs).SetInt(prefkeys::kNullScene, 0);
    showLoading(false);
    return true;
}

void LoadLevel::showLoading(bool panelFirst) {
    if (panelFirst) setActive(scenLoad, true);
    for (const ObjectRef& o : destroyUI)
        setActive(o, false);
    if (!panelFirst) setActive(scenLoad, true);
    stopRoutine(kLoadingRoutine);
    startRoutine(kLoadingRoutine, AsuncLoad());
}

Routine LoadLevel::AsuncLoad() {
    for (;;) {
        if (sceneLoading) sceneLoading->showProgress(services().scenes->loadProgress());
        co_await nextFrame();
    }
}

} // namespace grim
