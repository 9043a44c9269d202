/*
 * Passes menu button presses to the scene director and logs a warning when it refuses a scene.
 * Changes by name or number may also clear the continue flag, while LoadNextScene leaves it alone
 * whatever freshStart says.
 */
#include "ui/SceneButtons.h"

#include "core/PrefKeys.h"
#include "core/ProtectedPrefs.h"
#include "platform/Scene.h"
#include "platform/SceneDirector.h"

namespace grim {

GRIM_REGISTER(SceneButtons) {
    t.field("freshStart", &SceneButtons::freshStart,
            "a change by name or number starts the level fresh: the saved game is forgotten");
    t.method("LoadScene", &SceneButtons::LoadScene);
    t.method("LoadSceneNumber", &SceneButtons::LoadSceneNumber);
    t.method("LoadNextScene", &SceneButtons::LoadNextScene);
    t.method("Quit", &SceneButtons::Quit);
}

void SceneButtons::LoadScene(const std::string& name) {
    if (!services().scenes->loadScene(name)) {
        scene().log().warn("no scene \"" + name + "\" in the build list");
        return;
    }
    // Reached only once the director has accepted the scene, so a button with a wrong name does
    // not cost the player the saved game.
    forgetSaveWhenFresh();
}

void SceneButtons::LoadSceneNumber(int number) {
    if (!services().scenes->loadScene(number)) {
        scene().log().warn("no scene number " + std::to_string(number) + " in the build list");
        return;
    }
    forgetSaveWhenFresh();
}

void SceneButtons::forgetSaveWhenFresh() {
    // Written through ProtectedPrefs rather than straight to the plain preferences it wraps.
    if (freshStart) ProtectedPrefs(*services().prefs).SetInt(prefkeys::kNullScene, 0);
}

void SceneButtons::LoadNextScene() {
    if (!services().scenes->loadSceneAfter(scene().name()))
        scene().log().warn("no scene after \"" + scene().name() + "\" in the build list");
}

void SceneButtons::Quit() {
    services().scenes->quit();
}

} // namespace grim
