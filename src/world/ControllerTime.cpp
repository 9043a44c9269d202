/*
 * Works out afresh every frame which on-screen groups show, from the panels open at that moment,
 * so no open or close event has to be remembered. The steps of update() overrule one another in
 * order: the pause state first, then death, then the inventory, and the shop last. The time scale
 * and the pointer are then held or released in this component's name, and switching it off
 * releases both.
 */
#include "world/ControllerTime.h"

#include <initializer_list>

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace grim {

GRIM_REGISTER(ControllerTime) {
    t.field("dropArea", &ControllerTime::dropArea,
            "the inventory's drop area, shown while the inventory is open");
    t.field("Magazin", &ControllerTime::Magazin,
            "the shop panel; the game runs at half speed while it is open");
    t.field("Inventory", &ControllerTime::Inventory, "the inventory panel");
    t.field("In2", &ControllerTime::In2, "the second inventory panel");
    t.field("Pause", &ControllerTime::Pause,
            "the pause panel; the game runs at a tenth of its speed while open");
    t.field("Options", &ControllerTime::Options,
            "the options page of the pause menu; the game stays paused while it shows");
    t.field("PauseButton", &ControllerTime::PauseButton, "the button that opens the pause panel");
    t.field("UIPlayerPanel", &ControllerTime::UIPlayerPanel, "the heads-up display");
    t.field("PRS", &ControllerTime::PRS, "an on-screen group shown and hidden with the heads-up display");
    t.field("JUR", &ControllerTime::JUR, "an on-screen group shown and hidden with the heads-up display");
    t.field("UiClosedPause", &ControllerTime::UiClosedPause,
            "objects shown only while the game is not paused");
}

namespace {
// A panel that is on but sits under a switched-off parent counts as closed, as does one left
// unassigned.
bool shown(const ObjectRef& ref) {
    return ref && ref->activeInHierarchy();
}
void setActive(std::initializer_list<const ObjectRef*> refs, bool active) {
    for (const ObjectRef* ref : refs)
        if (*ref) (*ref)->setActive(active);
}
void setActive(const std::vector<ObjectRef>& refs, bool active) {
    for (const ObjectRef& ref : refs)
        if (ref) ref->setActive(active);
}
} // namespace

void ControllerTime::awake() {
    setActive({&dropArea}, false);
}

void ControllerTime::update() {
    const bool paused = shown(Pause) || shown(Options);
    if (paused) {
        setActive(UiClosedPause, false);
        setActive({&PauseButton, &UIPlayerPanel, &Inventory, &In2, &PRS, &JUR}, false);
    } else {
        setActive(UiClosedPause, true);
        setActive({&PRS, &JUR, &PauseButton, &UIPlayerPanel}, true);
    }
    // Has to follow the branch above, which switches these objects on without asking whether the
    // player is alive.
    if (hitPoints_.read(*this) <= 0) setActive(UiClosedPause, false);
    if (shown(Inventory) && !paused) {
        setActive({&dropArea}, true);
        setActive({&PRS}, false);
    } else {
        setActive({&dropArea}, false);
    }
    const bool shop = shown(Magazin);
    // Overrules the steps above: with shop and inventory both open, the drop area just shown goes
    // off again.
    if (shop) setActive({&PRS, &JUR, &PauseButton, &Inventory, &In2, &dropArea}, false);

    // Pause is tested first, so with the shop open as well the scale asked for is 0.1, not 0.5.
    ScreenRequests& screen = scene().screen();
    if (paused)
        screen.holdTimeScale(*this, kPauseTimeScale);
    else if (shop)
        screen.holdTimeScale(*this, kShopTimeScale);
    else
        screen.releaseTimeScale(*this);
    if (paused || shop || shown(Inventory) || shown(In2))
        screen.holdPointerFree(*this);
    else
        screen.releasePointerFree(*this);
}

// update() no longer runs once this is off, so holds left here would stay in force.
void ControllerTime::onDisable() {
    scene().screen().releaseTimeScale(*this);
    scene().screen().releasePointerFree(*this);
}

} // namespace grim
