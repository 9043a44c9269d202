/*
 * Turns pointer positions on the stick's base into a movement vector and places the knob to match.
 * Pressing and dragging share OnDrag, letting go resets both, and movement code reads the result
 * through Horizontal and Vertical, which can fall back to keyboard axes.
 */
#include "ui/MobileInput.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/input/VirtualInput.h"
#include "platform/ui/RectTransform.h"

namespace grim {

GRIM_REGISTER(MobileInput) {
    t.field("InputV", &MobileInput::InputV, "read-out: the stick's input, length at most 1");
}

void MobileInput::start() {
    joystick = getComponent<RectTransform>();
    GameObject* knob = gameObject().child(0);
    stickChild = knob ? knob->getComponent<RectTransform>() : nullptr;
    if (!joystick || !stickChild)
        scene().log().error("MobileInput on " + gameObject().path() +
                            ": needs a RectTransform and a first child with one (the knob)");
}

void MobileInput::OnDrag(const PointerEvent& e) {
    if (!joystick) return;
    Vec2 local;
    if (!screenPointToLocal(*joystick, e.position, e.pressCamera, local)) return;
    const Rect base = joystick->rect();
    // A base without size would mean dividing by zero; the last input stays as it is.
    if (base.width <= 0 || base.height <= 0) return;
    // The base's edge, measured from its pivot, gives 1.
    Vec2 v{local.x / base.width * 2, local.y / base.height * 2};
    // Past the edge only the direction counts: on a 200 by 200 base with a centred pivot, a
    // pointer at (100, 100) gives (1, 1), cut to about (0.71, 0.71), which puts the knob at about
    // (71, 71).
    if (const float length = v.length(); length > 1) v = v / length;
    InputV = v;
    if (stickChild) stickChild->anchoredPosition = {InputV.x * base.width / 2, InputV.y * base.height / 2};
}

void MobileInput::onPointerUp(const PointerEvent&) {
    InputV = {};
    if (stickChild) stickChild->anchoredPosition = {};
}

// Each axis falls back to the keyboard on its own, so a sideways stick still lets W walk forward.
float MobileInput::Horizontal() const {
    return InputV.x != 0 ? InputV.x : services().input->getAxis("Horizontal");
}

float MobileInput::Vertical() const {
    return InputV.y != 0 ? InputV.y : services().input->getAxis("Vertical");
}

} // namespace grim
