/*
 * Turns a press, from the pointer or from the Press message, into a receberSignal call on the
 * terminal, which is looked up anew each time.
 */
#include "world/Namera.h"

#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "world/Terminal.h"

namespace grim {

GRIM_REGISTER(Namera) {
    t.field("keypad", &Namera::keypad,
            "the object carrying the terminal (empty: the terminal above this key)");
    t.messageAndMethod("Press", &Namera::Press);
}

Terminal* Namera::terminal() const {
    // A set keypad decides alone: if it carries no Terminal, the parents are not searched.
    if (keypad) return keypad->getComponent<Terminal>();
    return gameObject().getComponentInParent<Terminal>(true);
}

void Namera::Press() {
    if (Terminal* t = terminal()) t->receberSignal(&gameObject());
}

// A key under a canvas declines the pointer, since its Button already calls Press.
bool Namera::handlesPointer(PointerEventKind kind) const {
    return kind == PointerEventKind::Down && !Canvas::rootOf(gameObject());
}

void Namera::onPointerDown(const PointerEvent& e) {
    if (e.button == 0) Press();
}

} // namespace grim
