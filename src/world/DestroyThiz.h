#pragma once
// Clears leftover effect pieces (objects tagged "Part"): every frame it takes one more of them and
// removes it 0.2 seconds later, so a burst of pieces goes over a few frames rather than all at once.
#include <vector>

#include "platform/Component.h"

namespace grim {

class DestroyThiz : public Component {
    GRIM_COMPONENT(DestroyThiz, Component)
public:
    static constexpr float kDelay = 0.2f; // seconds of game time from being taken to being removed

    ObjectRef Particl; // the piece taken last

protected:
    void update() override;

private:
    // Pieces already on their way out: each frame takes one that is not, or a piece would be taken again
    // every frame until it is gone and the rest would wait.
    std::vector<ObjectRef> taken_;
};

} // namespace grim
