#pragma once
// A menu's fresh start of a level by its build number: it forgets the saved game (the continue flag
// "NullScene" goes to 0), hides the menu, shows the loading panel and keeps the panel's bar and percentage
// up to date from the load's handle until the new scene takes over. The target is asked for first: a number
// the build list lacks leaves the menu as it is, with a line in the log, rather than behind a loading panel
// that never ends. A load that fails (a damaged level) brings the menu back: the panel hides, the menu
// objects that showed before show again and the status text, where there is one, says why. LoadContin
// continues the saved game the same way.
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Routine.h"
#include "progress/LoadFollower.h"

namespace grim {

class SceneLoading;
class Text;

class LoadLevel : public Component {
    GRIM_COMPONENT(LoadLevel, Component)
  public:
    ComponentRef<SceneLoading> sceneLoading; // the panel whose bar and text follow the load
    ObjectRef scenLoad;                      // the panel object, shown when loading starts
    std::vector<ObjectRef> destroyUI;        // menu objects hidden when loading starts
    ComponentRef<Text> statusText; // says why a load failed (LoadContin: why Continue is not offered)

    // Starts a fresh load of the scene with that build number.
    void LoadLevels(int number) { startFresh(number); }

  protected:
    // The same; false when the build list has no such number.
    bool startFresh(int number);
    // Hides the menu and shows the panel (`panelFirst`: the panel before the menu goes), then follows the
    // load's progress every frame until the new scene replaces this one, which ends the routine with it.
    void showLoading(bool panelFirst);
    void say(const std::string& text);

  private:
    Routine AsuncLoad();
    // The load failed: the panel goes, the menu comes back and the status text says why.
    void loadFailed(const std::string& reason);

    LoadFollower follower_;         // the load the panel follows
    std::vector<ObjectRef> hidden_; // the menu objects that showed when loading started
};

} // namespace grim
