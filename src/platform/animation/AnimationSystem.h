#pragma once
// Moves every switched-on Animator and Animation of its scene on by the frame's scaled time, in its frame
// step: after the components' updates, so that parameters set in an update take effect in the same frame.
// Add one with scene.addSystem<AnimationSystem>(); animators and clip players join it when they are
// switched on and leave when switched off. In a scene without one they stand still unless advanced by hand.
#include <cstddef>
#include <vector>

#include "platform/Scene.h"

namespace grim {

class Animator;
class Animation;

class AnimationSystem final : public SceneSystem {
public:
    void frameStep(float dt) override;

    // ---- used by Animator and Animation ----
    void add(Animator& animator) { animators_.push_back(&animator); }
    void remove(Animator& animator) { std::erase(animators_, &animator); }
    void add(Animation& player) { players_.push_back(&player); }
    void remove(Animation& player) { std::erase(players_, &player); }

    std::size_t animatorCount() const { return animators_.size(); }
    std::size_t playerCount() const { return players_.size(); }

private:
    // In the order they were switched on; advancing one never switches another on or off.
    std::vector<Animator*> animators_;
    std::vector<Animation*> players_;
};

} // namespace grim
