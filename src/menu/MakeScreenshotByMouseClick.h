#pragma once
// The screenshot key: Tab (or the pause menu's Screenshot button) saves the next picture as
// "Assets/Screenshots/Sreenshot<counter>_<width>x<height>__SceneID<scene>.png" under the captures folder,
// the counter at least two digits and counting up from 1 in each run. The display never overwrites an
// earlier capture of the same name (a later run's Sreenshot01 goes beside it). The picture's size is the
// screen's, which the main camera fills.
//
// While one is in the scene the front end leaves Tab to it.
#include <string>

#include "platform/Camera.h"
#include "platform/Component.h"

namespace grim {

class MakeScreenshotByMouseClick : public Component {
    GRIM_COMPONENT(MakeScreenshotByMouseClick, Component)
  public:
    ComponentRef<Camera> mainCamera;
    int counter = 1;

    void Capture();
    // The capture's name for `counter` at that size in that scene.
    static std::string fileName(int counter, int width, int height, const std::string& scene);

  protected:
    void update() override;
};

} // namespace grim
