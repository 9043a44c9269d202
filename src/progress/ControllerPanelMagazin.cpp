/*
 * Switches between two shop pages by setting both pages and both markers together. The two public
 * methods go through showPage, which gives one pair the opposite state of the other, so every
 * switch leaves a single page active.
 */
#include "progress/ControllerPanelMagazin.h"

#include "platform/GameObject.h"

namespace grim {

GRIM_REGISTER(ControllerPanelMagazin) {
    t.field("PanelWeapon", &ControllerPanelMagazin::PanelWeapon, "the shop's weapon page");
    t.field("PanelPatron", &ControllerPanelMagazin::PanelPatron, "the shop's ammunition page");
    t.field("markWeapon", &ControllerPanelMagazin::markWeapon,
            "shown while the weapon page shows (its tab's mark)");
    t.field("markPatron", &ControllerPanelMagazin::markPatron,
            "shown while the ammunition page shows (its tab's mark)");
    t.method("PWeapon", &ControllerPanelMagazin::PWeapon);
    t.method("PPatrin", &ControllerPanelMagazin::PPatrin);
}

namespace {
// Unset references are skipped, which is what makes the markers optional.
void show(const ObjectRef& page, bool shown) {
    if (page) page->setActive(shown);
}
} // namespace

void ControllerPanelMagazin::start() {
    // PanelWeapon is not touched here, so it keeps the active state the level gives it.
    show(PanelPatron, false);
    show(markWeapon, true);
    show(markPatron, false);
}

void ControllerPanelMagazin::PWeapon() {
    showPage(true);
}

void ControllerPanelMagazin::PPatrin() {
    showPage(false);
}

void ControllerPanelMagazin::showPage(bool weapons) {
    show(PanelWeapon, weapons);
    show(markWeapon, weapons);
    show(PanelPatron, !weapons);
    show(markPatron, !weapons);
}

} // namespace grim
