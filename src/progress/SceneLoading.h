#pragma once
// The loading panel: a bar (a scroll bar's handle size, 0 to 1) and a percentage that show how far the next
// scene has loaded. It hides its own object when it starts, so a level places it shown and whoever starts
// a load (a menu, a code terminal) shows it again.
#include <string>

#include "platform/Component.h"

namespace grim {

class Scrollbar;
class Text;

class SceneLoading : public Component {
    GRIM_COMPONENT(SceneLoading, Component)
  public:
    ComponentRef<Scrollbar> loadingIMG;
    ComponentRef<Text> progressText;

    // Shows a load's progress, 0 to 0.9 before the scene takes over: the bar at progress / 0.9 and the
    // text as that part in whole percent ("46%" for 0.41).
    void showProgress(float loadProgress);
    // The text for a part of 0 to 1: rounded to a whole percent, halves away from zero, and "%".
    static std::string percentText(float part);

  protected:
    void start() override;
};

} // namespace grim
