#pragma once
// The screen of the game's own advertising provider: while a video plays, `screen` shows on top of the
// level with the seconds left on `countdown`, and `skipButton` once the video may be skipped. Its buttons
// call Skip (a skippable video, once offered) and Close (ends any video early, as skipped). The object
// carrying it stays active; only `screen` is shown and hidden. The level stands still while a video plays,
// so nothing attacks a player who is watching one.
#include "platform/Component.h"

namespace grim {

class Text;

class AdPanel : public Component {
    GRIM_COMPONENT(AdPanel, Component)
  public:
    ObjectRef screen;
    ComponentRef<Text> countdown;
    ObjectRef skipButton;

    void Skip();
    void Close();

  protected:
    void update() override;
    void onDisable() override;
};

} // namespace grim
