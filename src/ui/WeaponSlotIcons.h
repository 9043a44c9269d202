#pragma once
// The heads-up display's two carried-weapon slots: each image shows the icon of the weapon its slot of the
// carrier holds (`icons` by weapon number, "textures/icon_<id>"; an empty entry hides the image, as for the
// empty hands), the drawn slot in `drawnColor`, the other in `idleColor`.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace grim {

class Image;
class WeaponManager;

class WeaponSlotIcons : public Component {
    GRIM_COMPONENT(WeaponSlotIcons, Component)
  public:
    ComponentRef<WeaponManager> carrier;
    std::vector<ComponentRef<Image>> slots; // slot 0, slot 1
    std::vector<AssetRef> icons;            // by weapon number
    Color drawnColor{1, 1, 1, 1};
    Color idleColor{1, 1, 1, 0.35f};

  protected:
    void update() override;
};

} // namespace grim
