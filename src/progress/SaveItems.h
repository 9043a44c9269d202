#pragma once
// Which of a level's collectables were taken, kept from one visit to the next as a text of one character
// per entry of Items, in list order: "1" while the object is there, "0" once it is gone. The list is level
// data, so its order is the same at every load and an object that starts hidden keeps its place. When the
// level starts, each entry whose character is "0" is removed; a stored text shorter than the list leaves
// the rest in place and characters past the list's end are ignored (the level has fewer items since).
// Every frame the text is written back under the key named by LevelNI.
#include <string>
#include <vector>

#include "core/PrefKeys.h"
#include "platform/Component.h"

namespace grim {

class SaveItems : public Component {
    GRIM_COMPONENT(SaveItems, Component)
  public:
    std::vector<ObjectRef> Items;
    std::string LevelNI = prefkeys::kDefaultLevelItems;

    // Forgets this level's taken-items text.
    void DeletePrefs();
    // The text for the items as they are now.
    std::string takenText() const;

  protected:
    void start() override;
    void update() override;

  private:
    std::vector<bool> removed_; // asked to be removed at the start: gone before the removal comes
};

} // namespace grim
