/*
 * Binds two named messages to a light switch and a fixed turn.
 */
#include "world/CodCerto.h"

#include "platform/GameObject.h"
#include "platform/render/Light.h"

namespace grim {

GRIM_REGISTER(CodCerto) {
    t.message("Liga", &CodCerto::Liga);
    t.message("rot", &CodCerto::rot);
}

void CodCerto::Liga() {
    if (auto* light = getComponent<Light>()) light->setEnabled(true);
}

void CodCerto::rot() {
    // The angles are set, not added, so a repeated message changes nothing more.
    transform().setEulerAngles({90, 0, 0});
}

} // namespace grim
