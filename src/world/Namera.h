#pragma once
// One key of a code terminal. Pressing it hands the key's own object to the terminal (receberSignal), which
// tells the keys apart. In the world the key takes the pointer's press on its collider; on a panel its
// Button's click calls Press, so a panel key answers a click like every other button there.
#include "platform/Component.h"
#include "platform/ui/PointerHandler.h"

namespace grim {

class Terminal;

class Namera : public Component, public PointerHandler {
    GRIM_COMPONENT(Namera, Component)
  public:
    ObjectRef keypad; // the object carrying the Terminal; empty: the terminal this key sits under

    void Press();
    Terminal* terminal() const;

    bool handlesPointer(PointerEventKind kind) const override;
    void onPointerDown(const PointerEvent& e) override;
};

} // namespace grim
