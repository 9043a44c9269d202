#pragma once
// The shop's page switch: the weapon page and the ammunition page, one shown at a time. The ammunition
// page is hidden when the switch starts, so the shop opens on its weapons.
#include "platform/Component.h"

namespace grim {

class ControllerPanelMagazin : public Component {
    GRIM_COMPONENT(ControllerPanelMagazin, Component)
  public:
    ObjectRef PanelWeapon, PanelPatron;

    void PWeapon(); // the weapon page
    void PPatrin(); // the ammunition page

  protected:
    void start() override;
};

} // namespace grim
