#include "progress/ControllerPanelMagazin.h"

#include "platform/GameObject.h"

namespace grim {

GRIM_REGISTER(ControllerPanelMagazin) {
    t.field("PanelWeapon", &ControllerPanelMagazin::PanelWeapon, "the shop's weapon page");
    t.field("PanelPatron", &ControllerPanelMagazin::PanelPatron, "the shop's ammunition page");
    t.method("PWeapon", &ControllerPanelMagazin::PWeapon);
    t.method("PPatrin", &ControllerPanelMagazin::PPatrin);
}

namespace {
void show(const ObjectRef& page, bool shown) {
    if (page) page->setActive(shown);
}
} // namespace

void ControllerPanelMagazin::start() {
    show(PanelPatron, false);
}

void ControllerPanelMagazin::PWeapon() {
    show(PanelWeapon, true);
    show(PanelPatron, false);
}

void ControllerPanelMagazin::PPatrin() {
    show(PanelWeapon, false);
    show(PanelPatron, true);
}

} // namespace grim
