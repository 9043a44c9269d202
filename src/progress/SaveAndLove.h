#pragma once
// A level's save point and the restore of a saved position. The player entering the save point's trigger
// (or a control calling Saves) writes the player's position to "saves/save.bot", this level's scene name
// under "sceneName" and raises the continue flag "NullScene", in that order and only once the file is
// written: a save that failed leaves the flag as it was and says why on the warning line and in the log.
//
// When the level starts with the flag raised and the stored scene name is this level's own, the player is
// put back at the saved position; a level of another name leaves the save alone, so continuing one level
// never moves the player of another. With the flag down the level deletes the stale file. A damaged save
// (not a position record, or a position that is not finite) is set aside, the flag lowered, and the
// player keeps the designed start.
#include <string>

#include "platform/Component.h"
#include "platform/nrbf/SaveRecords.h"
#include "platform/physics/OverlapCounter.h"

namespace grim {

class SaveAndLove : public Component {
    GRIM_COMPONENT(SaveAndLove, Component)
  public:
    // The saved record, kept in the file under the class name "SaveAndLove+StringName".
    using StringName = SavedPosition;

    static constexpr char kSavedText[] = "Game saved";
    static constexpr char kNotSavedText[] = "Game not saved";

    ObjectRef Player;
    std::string sceneName; // this level's scene, written as the continue target
    ObjectRef TextWarn;    // the warning line; left out: the object tagged "TextWarn"

    // Saves the player's position and marks the game as continuable.
    void Saves() { save(); }
    // The same; false when nothing was saved.
    bool save();

  protected:
    void start() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

  private:
    void restore();
    void warn(const std::string& text);

    OverlapCounter inside_; // the player's capsule and trigger sphere enter one by one: one save per entry
};

} // namespace grim
