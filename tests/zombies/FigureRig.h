#pragma once
// A zombie figure's stand-in for the tests of its posed looks: an object with an animator whose controller
// goes idle -> walk -> attack on the "Walk" and "Attack" flags (one-second steps, a two-second idle).
#include <gtest/gtest.h>

#include "platform/Scene.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorLibrary.h"

namespace grim::test {

inline constexpr const char* kFigureController = R"({"parameters": {"Walk": "bool", "Attack": "bool"}, "entry": "idle",
  "states": [{"name": "idle", "length": 2, "loop": true}, {"name": "walk", "length": 1, "loop": true},
             {"name": "attack", "length": 1, "loop": true}],
  "transitions": [{"from": "idle", "to": "walk", "conditions": [["Walk", true]]},
                  {"from": "walk", "to": "attack", "conditions": [["Attack", true]]}]})";

class FigureRig : public ::testing::Test {
  protected:
    AnimatorLibrary library;
    Scene scene{"Figure", SceneServices{.animators = &library}};
    Animator* animator = nullptr;
    GameObject* zombie = nullptr;

    // The figure's object and animator; the test adds its looks, then begins the scene.
    void makeFigure() {
        scene.addSystem<AnimationSystem>();
        std::vector<std::string> errors;
        ASSERT_TRUE(library.add("animators/figure", kFigureController, errors));
        zombie = &scene.createObject("Zombie");
        animator = &zombie->addComponent<Animator>();
        animator->controller = {"animators/figure"};
    }
};

} // namespace grim::test
