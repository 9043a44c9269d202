#include "zombies/Enemy.h"

#include "platform/GameObject.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "progress/Difficulty.h"

namespace grim {

GRIM_REGISTER(Enemy) {
    t.field("hp", &Enemy::hp, "hit points; the object is removed once they reach 0");
}

void Enemy::awake() { hp = Difficulty(*services().prefs).hitPoints(hp); }

void Enemy::update() {
    if (hp > 0) return; // removed at the end of this frame, so this runs once
    scene().destroy(gameObject());
    scene().log().info("I m dead" + gameObject().name);
}

} // namespace grim
