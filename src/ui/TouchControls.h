#pragma once
// The part of the interface that only a touch screen needs (the movement stick, the fire, jump and run
// buttons): a canvas group whose opacity follows the input layer, shown at `shownAlpha` while touch is in
// use (the last input was a touch) and hidden while the keyboard, mouse or a controller is. Hidden controls
// keep taking pointer input, so the first touch on a hidden stick already moves it; the desktop front end
// sends the mouse to the interface only while the pointer is free, so a locked mouse never presses them.
#include "platform/ui/CanvasGroup.h"

namespace grim {

class TouchControls : public CanvasGroup {
    GRIM_COMPONENT(TouchControls, CanvasGroup)
public:
    float shownAlpha = 1;

protected:
    void onEnable() override { follow(); }
    void update() override { follow(); }

private:
    void follow();
};

} // namespace grim
