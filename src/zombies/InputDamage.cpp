#include "zombies/InputDamage.h"

#include "platform/GameObject.h"
#include "platform/physics/Collider.h"
#include "zombies/AI.h"

namespace grim {

GRIM_REGISTER(InputDamage) {
    t.field("ai", &InputDamage::ai, "the zombie brain this zone belongs to");
    t.field("multipler", &InputDamage::multipler,
            "damage factor of this zone: the damage received is multiplied by it");
}

void InputDamage::Hit(float amount) {
    AI* owner = ai.get();
    if (!owner) return;
    owner->HP -= static_cast<float>(multipler) * amount;
    // At 0 the owner's own death check takes over in its next update.
    if (owner->HP > 0) owner->OnAware();
}

void InputDamage::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag("Fire") && ai) ai->Age();
}

} // namespace grim
