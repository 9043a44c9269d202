/*
 * Switches the pointer between locked and free. SetCursorLock keeps isLocked, the input's lock
 * request and the screen's pointer-free hold in step, so changes should go through it.
 */
#include "menu/Cursors.h"

#include "platform/Scene.h"
#include "platform/input/VirtualInput.h"

namespace grim {

GRIM_REGISTER(Cursors) {
    t.field("isLocked", &Cursors::isLocked, "whether the pointer is held and hidden");
    t.method("SetCursorLock", &Cursors::SetCursorLock);
}

void Cursors::SetCursorLock(bool locked) {
    isLocked = locked;
    services().input->requestCursorLock(locked);
    if (locked)
        scene().screen().releasePointerFree(*this);
    else
        scene().screen().holdPointerFree(*this);
}

void Cursors::update() {
    // While another panel holds the pointer free, Escape is that panel's.
    if (!services().input->getKeyDown(Key::Escape)) return;
    // Once freed, the pointer is held by this component itself; without the isLocked test Escape
    // could not lock it again.
    if (isLocked && scene().screen().pointerFree()) return;
    SetCursorLock(!isLocked);
}

void Cursors::onDisable() {
    // Ends the hold of a component switched off while the pointer is free; isLocked keeps its
    // value.
    scene().screen().releasePointerFree(*this);
}

} // namespace grim
