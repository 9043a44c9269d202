/*
 * Runs the Continue and New game choices of a menu. refresh decides whether Continue is offered: a
 * stored flag has to be 1 and the saved game has to load; the button and its caption follow from
 * that answer. continueSaved goes through the same test again before it asks for the saved scene,
 * and NewGame starts the new scene before it deletes the old file.
 */
#include "progress/LoadContin.h"

#include <ctime>

#include "core/PrefKeys.h"
#include "core/ProtectedPrefs.h"
#include "platform/DataFiles.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/SceneDirector.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "progress/SavedGame.h"
#include "progress/SavedGameCaption.h"
#include "ui/Wording.h"

namespace grim {

GRIM_REGISTER(LoadContin) {
    t.field("sceneName", &LoadContin::sceneName,
            "the scene to continue in; read from the stored \"sceneName\"");
    t.field("continueButton", &LoadContin::continueButton,
            "the Continue button, interactable while a save reads");
    t.field("continueCaption", &LoadContin::continueCaption,
            "under Continue: the saved level and when it was saved, while Continue is offered");
    t.field("newGameScene", &LoadContin::newGameScene, "the build number New game starts");
    t.method("Loads", &LoadContin::Loads);
    t.method("NewGame", &LoadContin::NewGame);
}

void LoadContin::start() {
    language_.follow(services(), this, &LoadContin::languageChanged);
    refresh();
}

bool LoadContin::refresh() {
    ProtectedPrefs store(*services().prefs);
    bool available = false;
    // With the flag at anything but 1 the file is not opened, and Continue ends up unavailable
    // without a new message.
    if (store.GetInt(prefkeys::kNullScene) == 1) {
        const DataFiles& files = *services().files;
        const SavedGame::ReadResult read = SavedGame::Load(files);
        switch (read.status) {
        case SavedGame::Status::Loaded:
            available = true;
            say("");
            break;
        case SavedGame::Status::NoFile:
            say("");
            break;
        case SavedGame::Status::Unreadable:
            scene().log().error("the saved game could not be read (" + read.error + ")");
            say(kCannotContinueText);
            break;
        // Unreadable leaves the flag at 1, so the next refresh tries the file again. A damaged
        // save clears the flag, and later calls stop at the first test.
        case SavedGame::Status::Damaged:
            scene().log().error(SavedGame::SetAsideDamaged(files, read.error));
            store.SetInt(prefkeys::kNullScene, 0);
            say(kDamagedText);
            break;
        }
    }
    if (continueButton) {
        continueButton->interactable = available;
        // A button that cannot be used is shown faded, where its object has an opacity group.
        if (auto* group = continueButton->gameObject().getComponent<CanvasGroup>())
            group->alpha = available ? 1 : kUnavailableAlpha;
    }
    if (continueCaption) {
        // The menu's own words, not game state: the wall clock only says "today" or "yesterday".
        const std::string saved = services().prefs->GetString(prefkeys::kSceneName);
        continueCaption->text = available ? savedGameCaption(saved, services().files->modifiedAt(SavedGame::kFile),
                                                             static_cast<std::int64_t>(std::time(nullptr)),
                                                             Wording(services()))
                                          : std::string();
    }
    return available;
}

bool LoadContin::continueSaved() {
    if (ProtectedPrefs(*services().prefs).GetInt(prefkeys::kNullScene) != 1) return false;
    // Read again at the press, since the file may have changed after the menu was drawn; refresh
    // also brings the button and the message up to date if it has.
    if (!refresh()) return false;
    sceneName = services().prefs->GetString(prefkeys::kSceneName);
    // Asked first: a saved scene the build list no longer has keeps the menu where it is.
    if (!services().scenes->loadScene(sceneName)) {
        scene().log().warn(gameObject().path() + ": LoadContin: the saved scene \"" + sceneName +
                           "\" is not in the build list");
        say(kCannotContinueText);
        return false;
    }
    // Reached only once the scene was accepted, so a refused one does not leave the loading
    // display on.
    showLoading(true);
    return true;
}

// The order keeps the old save until it is replaced: if startFresh returns false, the file is
// still there. A delete that fails is only logged, as the new game is already under way.
void LoadContin::NewGame() {
    if (!startFresh(newGameScene)) return;
    std::string why;
    if (!SavedGame::Delete(*services().files, &why))
        scene().log().warn("the old saved game could not be deleted (" + why + ")");
}

} // namespace grim
