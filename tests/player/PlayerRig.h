#pragma once
// A tiny level for the player's tests: a floor, the player (capsule body, movement, look, vitals), its
// camera tagged "MainCamera", a damage overlay and a hit-point read-out. Fixed frame time, fixed seed,
// preferences in memory, input scripted through the scene's input layer.
#include "support/PlayerBody.h"
#include <string>

#include <gtest/gtest.h>

#include "core/PrefKeys.h"
#include "core/ProtectedPrefs.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/input/VirtualInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/Character.h"
#include "player/MouseLookScript.h"
#include "player/PlayerMovementScript.h"

namespace grim::test {

inline constexpr float kFrame = 0.02f;

class PlayerRig : public ::testing::Test {
protected:
    MemoryLogger log;
    PreferenceStore prefs;
    VirtualInput input;
    Scene scene{"PlayerRig", SceneServices{.log = &log, .prefs = &prefs, .input = &input}, 7};
    PhysicsWorld& physics = scene.addSystem<PhysicsWorld>(scene);
    ProtectedPrefs protectedPrefs{prefs};

    GameObject* player = nullptr;
    GameObject* camera = nullptr;
    Rigidbody* body = nullptr;
    PlayerMovementScript* movement = nullptr;
    MouseLookScript* look = nullptr;
    Character* character = nullptr;
    Image* overlay = nullptr;
    Text* hpText = nullptr;

    PlayerRig() { scene.services().physics = &physics; }

    GameObject& box(const std::string& name, Vec3 position, Vec3 size) {
        GameObject& o = scene.createObject(name);
        o.transform().localPosition = position;
        o.addComponent<BoxCollider>().size = size;
        return o;
    }

    // Builds the level; `tune` may change the player's components before the scene begins.
    template <class Tune>
    void build(Tune&& tune) {
        box("Floor", {0, -0.5f, 0}, {200, 1, 200});
        GameObject& hud = scene.createObject("HUD");
        GameObject& damage = scene.createObject("Damage", &hud);
        overlay = &damage.addComponent<Image>();
        overlay->color = Color{1, 0, 0, 0};
        GameObject& hp = scene.createObject("HP", &hud);
        hpText = &hp.addComponent<Text>();

        const PlayerBody parts = buildPlayerBody(scene);
        player = parts.player;
        body = parts.body;
        camera = parts.camera;
        movement = &player->addComponent<PlayerMovementScript>();
        movement->walkingSpeed = 3;
        movement->runningSpeed = 6;
        movement->jumpForce = 17500; // about 1.3 m high for a body of 70 kg
        look = &player->addComponent<MouseLookScript>();
        look->yRotationSpeed = 0.05f;
        look->xCameraSpeed = 0.05f;
        look->timerToRotateZ = 3;
        character = &player->addComponent<Character>();
        character->damag = overlay;
        character->txtHP = hpText;
        tune();
        scene.begin();
        frames(1); // start steps run in the first frame
    }
    void build() {
        build([] {});
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) scene.frame(kFrame);
    }
    void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }
    float horizontalSpeed() const {
        const Vec3 v = body->velocity();
        return Vec2{v.x, v.z}.length();
    }
    int storedHP() const { return protectedPrefs.GetInt(prefkeys::kHP); }
};

} // namespace grim::test
