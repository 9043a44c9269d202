#pragma once
// The shop's page switch: the weapon page and the ammunition page, one shown at a time. The ammunition
// page is hidden when the switch starts, so the shop opens on its weapons. Each page may have a marker
// (an underline on its tab) that shows while the page does.
#include "platform/Component.h"

namespace grim {

class ControllerPanelMagazin : public Component {
    GRIM_COMPONENT(ControllerPanelMagazin, Component)
  public:
    ObjectRef PanelWeapon, PanelPatron;
    ObjectRef markWeapon, markPatron; // optional: shown while their page shows

    void PWeapon(); // the weapon page
    void PPatrin(); // the ammunition page

  protected:
    void start() override;

  private:
    void showPage(bool weapons);
};

} // namespace grim
