// Animator controllers on arbitrary text: refused with problems that each name the file, or a controller
// whose every index points inside it and whose lengths are usable; an animator then runs it for a few
// frames while its parameters change, and always stands in one of its states.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/Scene.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"

namespace {

using namespace grim;
using fuzz::require;

void checkTransition(const AnimatorController& c, const AnimatorTransition& t) {
    require(t.to >= 0 && t.to < static_cast<int>(c.states.size()));
    require(!t.conditions.empty() || t.exitTime);
    for (const AnimatorCondition& condition : t.conditions)
        require(condition.parameter >= 0 && condition.parameter < static_cast<int>(c.parameters.size()));
}

void checkController(const AnimatorController& c) {
    require(!c.states.empty() && c.entry >= 0 && c.entry < static_cast<int>(c.states.size()));
    for (const AnimatorState& state : c.states) {
        require(std::isfinite(state.length) && state.length > 0 && c.stateIndex(state.name) >= 0);
        for (const AnimatorTransition& t : state.transitions) checkTransition(c, t);
    }
    for (const AnimatorTransition& t : c.fromAnyState) {
        checkTransition(c, t);
        require(!t.conditions.empty() && !t.exitTime);
    }
}

// Every parameter changes with the frame number, so that transitions of every kind get their chance.
void setParameters(Animator& animator, const AnimatorController& c, int frame) {
    for (std::size_t i = 0; i < c.parameters.size(); ++i) {
        const auto& p = c.parameters[i];
        const int step = frame + static_cast<int>(i);
        switch (p.type) {
        case AnimatorParameterType::Bool: animator.setBool(p.name, step % 2 == 0); break;
        case AnimatorParameterType::Int: animator.setInteger(p.name, step % 5 - 2); break;
        case AnimatorParameterType::Float: animator.setFloat(p.name, step % 7 - 3.5f); break;
        case AnimatorParameterType::Trigger:
            if (step % 3 == 0) animator.setTrigger(p.name);
            break;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::string_view kLabel = "animators/fuzz.json";
    const std::string_view text = fuzz::textOf(data, size);
    AnimatorController controller;
    std::vector<std::string> errors;
    if (!parseAnimatorController(kLabel, text, controller, errors)) {
        fuzz::requireLabelled(errors, kLabel);
        return 0;
    }
    require(errors.empty());
    checkController(controller);

    NullLogger log;
    AnimatorLibrary library;
    require(library.add("animators/fuzz", text, errors));
    Scene scene("Fuzz", SceneServices{.log = &log, .animators = &library});
    scene.addSystem<AnimationSystem>();
    auto& animator = scene.createObject("Figure").addComponent<Animator>();
    animator.controller = AssetRef{"animators/fuzz"};
    scene.begin();
    for (int frame = 0; frame < 24; ++frame) {
        setParameters(animator, controller, frame);
        scene.frame(frame % 4 == 0 ? 0.5f : 1.0f / 60);
        require(controller.stateIndex(animator.currentStateName()) >= 0);
        require(std::isfinite(animator.normalizedTime()) && animator.normalizedTime() >= 0);
    }
    return 0;
}
