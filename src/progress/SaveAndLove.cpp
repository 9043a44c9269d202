/*
 * Writes the player's position when the save point is used and puts it back when the level starts.
 * The file alone is not enough: restore also needs the raised flag and a matching scene name, and
 * save sets those only after the file is written. Trigger events pass through inside_ so that one
 * entry by a body with several colliders saves once.
 */
#include "progress/SaveAndLove.h"

#include "core/PrefKeys.h"
#include "core/ProtectedPrefs.h"
#include "platform/DataFiles.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/ui/Text.h"
#include "progress/SavedGame.h"
#include "ui/WarningLine.h"

namespace grim {

GRIM_REGISTER(SaveAndLove) {
    t.field("Player", &SaveAndLove::Player, "the player whose position is saved and put back");
    t.field("sceneName", &SaveAndLove::sceneName, "this level's scene name, the one Continue loads");
    t.field("TextWarn", &SaveAndLove::TextWarn, "the warning line; left out: the object tagged \"TextWarn\"");
    t.method("Saves", &SaveAndLove::Saves);
}

void SaveAndLove::start() {
    if (!TextWarn) TextWarn = scene().findWithTag("TextWarn");
    restore();
}

void SaveAndLove::restore() {
    ProtectedPrefs store(*services().prefs);
    const DataFiles& files = *services().files;
    if (store.GetInt(prefkeys::kNullScene) == 0) {
        std::string why;
        if (!SavedGame::Delete(files, &why))
            scene().log().warn("the old saved game could not be deleted (" + why + ")");
        return;
    }
    // The save belongs to the level it was made in; any other level starts as designed.
    if (sceneName.empty() || services().prefs->GetString(prefkeys::kSceneName) != sceneName) return;
    const SavedGame::ReadResult read = SavedGame::Load(files);
    switch (read.status) {
    case SavedGame::Status::NoFile:
        return;
    case SavedGame::Status::Unreadable:
        // The flag stays raised here: the file's contents may be intact, so a later start can try
        // again.
        scene().log().error("the saved game could not be read (" + read.error +
                            "); the level starts as designed");
        return;
    case SavedGame::Status::Damaged:
        scene().log().error(SavedGame::SetAsideDamaged(files, read.error, "the level starts as designed"));
        // Lowered even if the file could not be moved, so the damaged save is not tried again at
        // the next start.
        store.SetInt(prefkeys::kNullScene, 0);
        return;
    case SavedGame::Status::Loaded:
        break;
    }
    if (Player) Player->transform().setPosition({read.position.x, read.position.y, read.position.z});
}

bool SaveAndLove::save() {
    if (!Player) {
        scene().log().error(gameObject().path() + ": SaveAndLove: no Player to save");
        return false;
    }
    // restore returns early on an empty name, so a save made without one could not be put back.
    if (sceneName.empty()) {
        scene().log().error(gameObject().path() +
                            ": SaveAndLove: no sceneName, so the save could not be continued");
        return false;
    }
    StringName record;
    const Vec3 at = Player->transform().position();
    record.x = at.x;
    record.y = at.y;
    record.z = at.z;
    std::string why, backupWhy;
    const DataFiles& files = *services().files;
    if (!SavedGame::Save(files, record, &why, &backupWhy)) {
        scene().log().error("the game could not be saved (" + why + ")");
        warn(std::string(kNotSavedText) + ": " + why);
        return false;
    }
    if (!backupWhy.empty())
        scene().log().warn("the previous save could not be kept as a backup (" + backupWhy + ")");
    services().prefs->SetString(prefkeys::kSceneName, sceneName);
    // Raised last, once the file and the scene name it relies on are both set.
    ProtectedPrefs(*services().prefs).SetInt(prefkeys::kNullScene, 1);
    warn(kSavedText);
    return true;
}

void SaveAndLove::onTriggerEnter(Collider& other) {
    // Further colliders of a body already inside stop here, so the capsule and the sphere give one
    // save between them.
    if (!inside_.enter(other)) return;
    GameObject& body = OverlapCounter::bodyOf(other);
    // With Player set only that very object counts; the tag decides when it is unset.
    if (Player ? &body == Player.get() : body.compareTag("Player")) Saves();
}

void SaveAndLove::onTriggerExit(Collider& other) {
    // Every exit is passed on, to match the enters, so that a body that has left can save again.
    inside_.exit(other);
}

void SaveAndLove::warn(const std::string& text) {
    if (Text* line = TextWarn ? TextWarn->getComponent<Text>() : nullptr) WarningLine::show(*line, text);
}

} // namespace grim
