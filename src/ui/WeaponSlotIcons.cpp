/*
 * Polls the carrier every frame and copies its two slots' weapon numbers and drawn slot onto the
 * images, so a change of weapon shows without any event.
 */
#include "ui/WeaponSlotIcons.h"

#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "weapons/WeaponManager.h"

namespace grim {

GRIM_REGISTER(WeaponSlotIcons) {
    t.field("carrier", &WeaponSlotIcons::carrier, "the weapon carrier whose slots are shown");
    t.field("slots", &WeaponSlotIcons::slots, "the images of slot 0 and slot 1");
    t.field("icons", &WeaponSlotIcons::icons, "icon texture by weapon number; empty hides the image");
    t.field("drawnColor", &WeaponSlotIcons::drawnColor, "tint of the drawn slot");
    t.field("idleColor", &WeaponSlotIcons::idleColor, "tint of the other slot");
}

void WeaponSlotIcons::update() {
    // Without a carrier the images keep what they last showed.
    if (!carrier) return;
    for (std::size_t slot = 0; slot < slots.size() && slot < 2; ++slot) {
        Image* image = slots[slot].get();
        if (!image) continue;
        const int number = carrier->carried(static_cast<int>(slot));
        // The range test must come before the indexing: a negative number, or one past the list,
        // disables the image just as an empty entry does.
        const bool known = number >= 0 && number < static_cast<int>(icons.size()) && !icons[number].empty();
        image->setEnabled(known);
        if (known && !(image->sprite == icons[number])) image->sprite = icons[number];
        image->color = static_cast<int>(slot) == carrier->weaponToSelect ? drawnColor : idleColor;
    }
}

} // namespace grim
