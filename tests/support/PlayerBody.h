#pragma once
// The player's physical body as the test rigs build it: a 70 kg upright capsule tagged "Player" standing on
// y = 0, with its camera tagged "MainCamera" at eye height. Rigs add the player's components to it.
#include "platform/Scene.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

namespace grim::test {

struct PlayerBody {
    GameObject* player = nullptr;
    Rigidbody* body = nullptr;
    GameObject* camera = nullptr;
};

inline PlayerBody buildPlayerBody(Scene& scene) {
    PlayerBody parts;
    parts.player = &scene.createObject("Player");
    parts.player->tag = "Player";
    parts.player->transform().localPosition = {0, 0.9f, 0};
    auto& capsule = parts.player->addComponent<CapsuleCollider>();
    capsule.radius = 0.4f;
    capsule.height = 1.8f;
    parts.body = &parts.player->addComponent<Rigidbody>();
    parts.body->mass = 70;
    parts.body->freezeRotation = true;
    parts.camera = &scene.createObject("Camera", parts.player);
    parts.camera->tag = "MainCamera";
    parts.camera->transform().localPosition = {0, 0.7f, 0};
    return parts;
}

} // namespace grim::test
