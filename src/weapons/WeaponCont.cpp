/*
 * Steps an index through the object's children and shows the matching one, at start and after each
 * change.
 */
#include "weapons/WeaponCont.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/VirtualInput.h"

namespace grim {

GRIM_REGISTER(WeaponCont) {
    t.field("selectWeapon", &WeaponCont::selectWeapon, "index of the child shown");
    t.field("weaponChanging", &WeaponCont::weaponChanging, "sound restarted on a change; may be empty");
}

void WeaponCont::SelectWeapon() {
    int index = 0;
    for (const auto& child : gameObject().children()) {
        // Restarting once per child is heard as one sound.
        if (weaponChanging) weaponChanging->play();
        child->setActive(index == selectWeapon);
        ++index;
    }
}

void WeaponCont::update() {
    const VirtualInput& in = *services().input;
    const int before = selectWeapon;
    const int last = static_cast<int>(gameObject().children().size()) - 1;
    // Without children last is -1, and wrapping would produce an index that names nothing.
    if (last < 0) return;
    // With three children last is 2: Up1 at 2 gives 0, Down1 at 0 gives 2. Down1 works on the
    // result of Up1, so both together restore the index.
    if (in.getButtonDown("Up1")) selectWeapon = selectWeapon >= last ? 0 : selectWeapon + 1;
    if (in.getButtonDown("Down1")) selectWeapon = selectWeapon <= 0 ? last : selectWeapon - 1;
    if (selectWeapon != before) SelectWeapon();
}

} // namespace grim
