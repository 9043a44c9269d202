#pragma once
// Button targets for the menus: change scene by name or number, or quit. Level data wires buttons to these
// methods ("LoadScene" with the scene's name, "LoadSceneNumber", "Quit").
#include <string>

#include "platform/Component.h"

namespace grim {

class SceneButtons : public Component {
    GRIM_COMPONENT(SceneButtons, Component)
public:
    void LoadScene(const std::string& name);
    void LoadSceneNumber(int number);
    void Quit();
};

} // namespace grim
