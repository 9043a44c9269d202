#pragma once
// A physical pellet: when it starts touching a solid collider whose object is a simple `Enemy`, it takes
// `damage` off the enemy's hp.
#include "platform/Component.h"

namespace grim {

class pellet : public Component {
    GRIM_COMPONENT(pellet, Component)
  public:
    float damage = 0;

  protected:
    void onCollisionEnter(const Collision& collision) override;
};

} // namespace grim
