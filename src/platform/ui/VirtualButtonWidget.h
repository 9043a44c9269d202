#pragma once
// An on-screen control that holds a named button of the virtual input layer ("Fire1", "Jump", "Reload")
// for as long as a pointer pressed on it stays down, wherever it moves meanwhile. Several fingers may
// hold it at once; it lets go when the last one lifts, or when it stops running. With `holdsPointer` it
// holds the primary pointer button instead (a throw button: what a tap in the world would do).
#include <set>
#include <string>

#include "platform/ui/Selectable.h"

namespace grim {

class VirtualButtonWidget : public Selectable {
    GRIM_COMPONENT(VirtualButtonWidget, Selectable)
public:
    std::string buttonName = "Fire1";
    bool holdsPointer = false;

    bool isHeld() const { return !pointers_.empty(); }

    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;

protected:
    void onDisable() override;

private:
    void report();
    std::set<int> pointers_;
};

} // namespace grim
