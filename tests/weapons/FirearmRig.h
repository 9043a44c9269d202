#pragma once
// A small level for the firearm's tests: a floor, the player (body, movement, look) facing +z with its main
// camera and the second camera, the heads-up "Ammo" text, and one drawn firearm with its hands animator.
// Fixed frame time and seed, preferences in memory, the shipped effect templates, input scripted through
// the scene's input layer, the shipped hands controllers, and an overlay that records what is drawn on a
// 1920 x 1080 screen.
#include "support/PlayerBody.h"
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ProtectedPrefs.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Templates.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/VirtualInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Overlay.h"
#include "platform/ui/Text.h"
#include "player/MouseLookScript.h"
#include "player/PlayerMovementScript.h"
#include "weapons/GunScript.h"

namespace grim::test {

inline constexpr float kFrame = 0.02f;
inline constexpr int kPlayerLayer = 8;

class FirearmRig {
public:
    MemoryLogger log;
    PreferenceStore prefs;
    ProtectedPrefs stored{prefs};
    VirtualInput input;
    RecordingOverlay overlay{1920, 1080};
    TemplateLibrary templates{std::filesystem::path(GRIM_CONTENT_DIR) / "templates", log};
    AnimatorLibrary animators{std::filesystem::path(GRIM_CONTENT_DIR) / "animators"};
    Scene scene{"FirearmRig",
                SceneServices{.log = &log,
                              .prefs = &prefs,
                              .templates = &templates,
                              .input = &input,
                              .overlay = &overlay,
                              .animators = &animators},
                11};
    PhysicsWorld& physics = scene.addSystem<PhysicsWorld>(scene);
    AnimationSystem& animation = scene.addSystem<AnimationSystem>();

    GameObject* player = nullptr;
    GameObject* camera = nullptr;
    GameObject* secondCamera = nullptr;
    GameObject* weapons = nullptr; // holder of the firearms, under the camera
    Rigidbody* body = nullptr;
    PlayerMovementScript* movement = nullptr;
    MouseLookScript* look = nullptr;
    Text* ammoText = nullptr;

    FirearmRig() {
        scene.services().physics = &physics;
        box("Floor", {0, -0.5f, 0}, {200, 1, 200}).tag = "LevelPart";

        GameObject& ammo = scene.createObject("Ammo");
        ammoText = &ammo.addComponent<Text>();

        const PlayerBody parts = buildPlayerBody(scene);
        player = parts.player;
        body = parts.body;
        camera = parts.camera;
        player->layer = kPlayerLayer;
        camera->addComponent<Camera>();
        secondCamera = &scene.createObject("WeaponCamera", camera);
        secondCamera->tag = "SecondCamera";
        secondCamera->addComponent<Camera>();
        weapons = &scene.createObject("Weapons", camera);
        movement = &player->addComponent<PlayerMovementScript>();
        movement->walkingSpeed = 3;
        movement->runningSpeed = 6;
        look = &player->addComponent<MouseLookScript>();
        look->yRotationSpeed = 0.05f;
        look->xCameraSpeed = 0.05f;
    }

    GameObject& box(const std::string& name, Vec3 position, Vec3 size) {
        GameObject& o = scene.createObject(name);
        o.transform().localPosition = position;
        o.addComponent<BoxCollider>().size = size;
        return o;
    }

    // A firearm under the camera with the rig's usual tuning: it never misses what stands in front of the
    // player and ignores the player's own body. Shown when `drawn`.
    GunScript& firearm(const std::string& name, GunKind kind, bool drawn = true) {
        GameObject& o = scene.createObject(name, weapons);
        o.tag = "Weapon";
        o.setActive(drawn);
        o.addComponent<AudioSource>();
        GameObject& hands = scene.createObject("Hands", &o);
        auto& animator = hands.addComponent<Animator>();
        animator.controller = {std::string("animators/hands_") + kindName(kind)};
        GameObject& reloadSound = scene.createObject("ReloadSound", &o);
        auto& reloadSource = reloadSound.addComponent<AudioSource>();
        reloadSource.clip = {"sounds/reload"};

        auto& gun = o.addComponent<GunScript>();
        gun.gunvid = kind;
        gun.currentStyle = kind == GunKind::automat ? FireMode::automatic : FireMode::nonautomatic;
        gun.handsAnimator = &animator;
        gun.reloadSound_source = &reloadSource;
        gun.id = 1;
        gun.idPatonInWeapon = 1;
        gun.amountOfBulletsPerLoad = 30;
        gun.amountOfBulletsPerLoadDrop = 6;
        gun.minDamage = 10;
        gun.maxDamage = 20;
        gun.roundsPerSecond = 10;
        gun.ignoreLayer = layerBit(kPlayerLayer);
        gun.reloadChangeBulletsTime = 2.2f;
        gun.reloadsecond = 0.2f;
        gun.Fires = {"sounds/shot"};
        gun.Empty = {"sounds/empty"};
        gun.decalHitWall = {"effects/decal"};
        gun.iskraEffect = {"effects/sparks"};
        gun.bloodEffect = {"effects/blood"};
        gun.muzzelFlash2 = {"effects/muzzle_flash"};
        gun.restPlacePosition = {-0.3f, -0.3f, 0.5f};
        gun.aimPlacePosition = {0, -0.2f, 0.4f};
        gun.currentGunPosition = gun.restPlacePosition;
        gun.horizontal_crosshair = {"textures/crosshair_h"};
        gun.vertical_crosshair = {"textures/crosshair_v"};
        return gun;
    }

    static const char* kindName(GunKind kind) {
        switch (kind) {
        case GunKind::shotung: return "shotung";
        case GunKind::vintovka: return "vintovka";
        default: return "automat";
        }
    }

    void begin() {
        scene.begin();
        frames(1); // start steps run in the first frame
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) scene.frame(kFrame);
    }
    void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }
    // One frame with the named button pressed (and held for that frame).
    void tap(const std::string& button) {
        input.setVirtualButton(button, true);
        frames(1);
        input.setVirtualButton(button, false);
    }
    void hold(const std::string& button, bool held) { input.setVirtualButton(button, held); }

    // Walks forward from a standing start until the speed cap is reached; with `run`, latches running.
    void startMoving(bool run) {
        input.setKey(Key::W, true);
        seconds(1);
        if (run) {
            tap("Run");
            seconds(0.5f);
        }
    }
    void stopMoving() { input.setKey(Key::W, false); }

    // Top-level objects named `name` (effect copies land at the top level).
    int countObjects(const std::string& name) const {
        int n = 0;
        for (const auto& r : scene.roots())
            if (r->name == name) ++n;
        return n;
    }
    // Names of the top-level objects created after the first `skip` ones, in order.
    std::vector<std::string> rootNamesAfter(std::size_t skip) const {
        std::vector<std::string> names;
        for (std::size_t i = skip; i < scene.roots().size(); ++i) names.push_back(scene.roots()[i]->name);
        return names;
    }
};

} // namespace grim::test
