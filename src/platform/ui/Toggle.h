#pragma once
// An on/off switch: a click flips it and makes its onValueChanged calls with the new state; its graphic
// (a check mark) shows while it is on.
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/WidgetEvent.h"

namespace grim {

class Toggle : public Selectable {
    GRIM_COMPONENT(Toggle, Selectable)
public:
    BoolEvent onValueChanged;
    ComponentRef<Graphic> graphic;

    bool isOn() const { return isOn_; }
    // Calls onValueChanged when the state changes.
    void setIsOn(bool on);
    // For showing a stored setting without acting on it.
    void setIsOnWithoutNotify(bool on);

    bool handlesPointer(PointerEventKind kind) const override;
    void onPointerClick(const PointerEvent& e) override;

protected:
    void awake() override { showState(); }

private:
    void showState();
    bool isOn_ = false;
};

} // namespace grim
