#pragma once
// Button targets for the menus: change scene by name or number, go on to the level after this one, or quit.
// Level data wires buttons to these methods ("LoadScene" with the scene's name, "LoadSceneNumber",
// "LoadNextScene", "Quit"). On a menu whose buttons start levels (freshStart), a scene change by name or
// number forgets the saved game, as starting a level in the ordinary way does: the continue flag "NullScene"
// goes to 0, so that level starts at its designed start and deletes the old save.
#include <string>

#include "platform/Component.h"

namespace grim {

class SceneButtons : public Component {
    GRIM_COMPONENT(SceneButtons, Component)
  public:
    bool freshStart = false;

    void LoadScene(const std::string& name);
    void LoadSceneNumber(int number);
    // The scene after this one in the build list (an end panel's next-level button).
    void LoadNextScene();
    void Quit();

  private:
    // After a scene change by name or number: clears the continue flag on a fresh-start menu.
    void forgetSaveWhenFresh();
};

} // namespace grim
