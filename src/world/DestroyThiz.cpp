/*
 * Takes at most one tagged piece a frame and schedules its removal, remembering it until it is
 * gone.
 */
#include "world/DestroyThiz.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace grim {

GRIM_REGISTER(DestroyThiz) {
    t.field("Particl", &DestroyThiz::Particl, "the \"Part\" object taken last");
}

void DestroyThiz::update() {
    // References to removed pieces test as empty; dropping them keeps the list down to pieces
    // still waiting.
    std::erase_if(taken_, [](const ObjectRef& piece) { return !piece; });
    for (GameObject* piece : scene().findAllWithTag("Part")) {
        const bool alreadyTaken =
            std::any_of(taken_.begin(), taken_.end(), [&](const ObjectRef& t) { return t.get() == piece; });
        if (alreadyTaken) continue;
        Particl = piece;
        taken_.push_back(piece);
        scene().destroy(*piece, kDelay);
        return;
    }
}

} // namespace grim
