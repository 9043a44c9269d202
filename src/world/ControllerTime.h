#pragma once
// The pause-and-panel gate of a level. Every frame it shows the heads-up display while play goes on and
// hides it behind the pause menu (or its options page) and the shop, shows the inventory's drop area only while the inventory is
// open outside the pause, and hides the always-on objects (`UiClosedPause`) once the player is dead. While
// the pause menu is open the game runs at a tenth of its speed, while the shop is open at half (the pause
// wins when both are); the pointer is free while the pause menu, the shop or the inventory take clicks.
// Time scale and pointer are asked of the scene's screen requests, never set directly.
//
// The player switches it off at death and while the end panel shows; switched off, it gives back its
// hold on the time scale and the pointer.
#include <vector>

#include "platform/Component.h"
#include "world/StoredHitPoints.h"

namespace grim {

class ControllerTime : public Component {
    GRIM_COMPONENT(ControllerTime, Component)
public:
    static constexpr float kPauseTimeScale = 0.1f;
    static constexpr float kShopTimeScale = 0.5f;

    ObjectRef dropArea;  // the inventory's drop area; hidden at set-up
    ObjectRef Magazin;   // the shop panel
    ObjectRef Inventory; // the inventory panel
    ObjectRef In2;       // the second inventory panel
    ObjectRef Pause;     // the pause panel
    ObjectRef Options;   // the options page opened from the pause menu: still paused while it shows
    ObjectRef PauseButton;
    ObjectRef UIPlayerPanel; // the heads-up display
    ObjectRef PRS, JUR;      // further on-screen groups shown and hidden with the heads-up display
    std::vector<ObjectRef> UiClosedPause; // shown only while the game is not paused

protected:
    void awake() override;
    void update() override;
    void onDisable() override;

private:
    StoredHitPoints hitPoints_;
};

} // namespace grim
