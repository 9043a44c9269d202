/*
 * Advances the joined animators first, then the clip players, all by the same frame time.
 */
#include "platform/animation/AnimationSystem.h"

#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"

namespace grim {

void AnimationSystem::frameStep(float dt) {
    for (Animator* a : animators_)
        a->advance(dt);
    for (Animation* p : players_)
        p->advance(dt);
}

} // namespace grim
