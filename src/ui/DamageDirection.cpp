/*
 * Places a mark around the crosshair on the side a blow came from and lets it fade. The
 * character's OnStruck event drives Struck, which sets the position and restarts the flash, and
 * update then advances the fade.
 */
#include "ui/DamageDirection.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "player/Character.h"

namespace grim {

GRIM_REGISTER(DamageDirection) {
    t.field("character", &DamageDirection::character, "the player's character");
    t.field("mark", &DamageDirection::mark,
            "the mark placed around the crosshair (this object's when left out)");
    t.field("group", &DamageDirection::group, "the mark's opacity group (this object's when left out)");
    t.field("radius", &DamageDirection::radius, "how far from the screen's centre the mark sits");
    t.field("seconds", &DamageDirection::seconds, "how long the mark takes to fade");
}

void DamageDirection::start() {
    if (!mark) mark = getComponent<RectTransform>();
    if (!group) group = getComponent<CanvasGroup>();
    fade_.hideUnlessShown(group.get());
    if (character) {
        character->OnStruck.subscribe(this, &DamageDirection::Struck);
        // Remembers which character was subscribed to, so onDestroy unsubscribes from that one
        // even if the character field has changed since.
        subscribed_ = character;
    }
}

void DamageDirection::onDestroy() {
    if (subscribed_) subscribed_->OnStruck.unsubscribeAll(this);
}

void DamageDirection::Struck(Vec3 from) {
    if (character && mark) {
        const Transform& body = character->transform();
        // Turned into the player's own axes, so the mark follows where the player faces, not the
        // world's directions.
        const Vec3 local = body.rotation().inverse() * (from - body.position());
        // Straight above or below the player says nothing about a side: keep the last direction.
        if (std::abs(local.x) + std::abs(local.z) > 1e-4f) {
            // With x first, the angle is measured from straight ahead: a blow from the front gives
            // 0 and puts the mark at (0, radius), one from the right gives a quarter turn and
            // (radius, 0).
            const float angle = std::atan2(local.x, local.z);
            mark->anchoredPosition = Vec2{std::sin(angle), std::cos(angle)} * radius;
        }
    }
    fade_.flash(group.get(), seconds);
}

void DamageDirection::update() {
    fade_.tick(group.get(), seconds, scene().time().deltaTime);
}

} // namespace grim
