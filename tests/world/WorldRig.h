#pragma once
// A tiny level for the world components: a floor, the player's body with its camera (tagged "MainCamera")
// at eye height, 1.6 m, facing +z, the interaction controller on the player with its use prompt (a child
// "Caption" text), and whatever each test puts in front of it. Fixed frame time and seed, preferences in
// memory with the player alive, the shipped templates, input scripted through the scene's input layer,
// scene changes recorded.
#include "support/PlayerBody.h"
#include <cctype>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/PrefKeys.h"
#include "core/ProtectedPrefs.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/SceneDirector.h"
#include "platform/Templates.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/VirtualInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/Text.h"
#include "world/DoorController.h"

namespace grim::test {
// In a namespace of their own, so that other rigs of this test folder may use the same short names.
namespace worldrig {

inline constexpr float kFrame = 0.02f;
inline constexpr Vec3 kEye{0, 1.6f, 0};

// Names table cases after their `what` text.
struct CaseName {
    template <class P> std::string operator()(const ::testing::TestParamInfo<P>& info) const {
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    }
};

} // namespace worldrig
using namespace worldrig;

namespace { // beside the tables, which live in each test file's unnamed namespace, for gtest to find
template <class P>
requires requires(const P& p) {
    p.what;
}
void PrintTo(const P& p, std::ostream* os) {
    *os << p.what;
}
} // namespace

namespace worldrig {

class WorldRig {
public:
    MemoryLogger log;
    PreferenceStore prefs;
    ProtectedPrefs stored{prefs};
    VirtualInput input;
    RecordingSceneDirector director;
    TemplateLibrary templates{std::filesystem::path(GRIM_CONTENT_DIR) / "templates", log};
    Scene scene{
        "WorldRig",
        SceneServices{
            .log = &log, .prefs = &prefs, .templates = &templates, .input = &input, .scenes = &director},
        3};
    PhysicsWorld& physics = scene.addSystem<PhysicsWorld>(scene);

    GameObject* player = nullptr;
    GameObject* camera = nullptr;
    GameObject* prompt = nullptr;
    Text* caption = nullptr;
    AudioSource* sound = nullptr;
    DoorController* controller = nullptr;

    WorldRig() {
        scene.services().physics = &physics;
        stored.SetInt(prefkeys::kHP, 100);
        box("Floor", {0, -0.5f, 0}, {40, 1, 40});
        const PlayerBody parts = buildPlayerBody(scene);
        player = parts.player;
        camera = parts.camera;
        sound = &player->addComponent<AudioSource>();
        controller = &player->addComponent<DoorController>();
        prompt = &scene.createObject("Prompt");
        caption = &scene.createObject("Caption", prompt).addComponent<Text>();
        controller->ButtonVzat = prompt;
    }

    // A static box collider of `size` centred at `position`.
    GameObject& box(const std::string& name, Vec3 position, Vec3 size) {
        GameObject& o = scene.createObject(name);
        o.transform().localPosition = position;
        o.addComponent<BoxCollider>().size = size;
        return o;
    }
    // A small box at eye height `ahead` metres in front of the player.
    GameObject& target(const std::string& name, float ahead = 1.5f) {
        return box(name, kEye + Vec3{0, 0, ahead}, {0.4f, 0.4f, 0.4f});
    }
    GameObject& object(const std::string& name) {
        GameObject* o = scene.findPath(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }

    void begin() {
        scene.begin();
        frames(1); // start steps run in the first frame
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.frame(kFrame);
    }
    void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }

    // "Vzat" pressed for one frame and released in the next: coins and the finish act on the first frame,
    // doors, keys and notes on the second.
    void use() {
        input.setVirtualButton("Vzat", true);
        frames(1);
        input.setVirtualButton("Vzat", false);
        frames(1);
    }
    // Turns the view onto a world point.
    void lookAt(Vec3 point) { camera->transform().lookAt(point); }
    void lookAhead() { lookAt(kEye + Vec3{0, 0, 5}); }
    void lookAtSky() { lookAt(kEye + Vec3{0, 5, 0.01f}); }

    bool promptShown() const { return prompt->activeSelf(); }
    // The sounds the controller played, in order.
    std::vector<std::string> soundsPlayed() const {
        std::vector<std::string> ids;
        for (const auto& shot : sound->oneShots())
            ids.push_back(shot.clip.id);
        return ids;
    }
};

} // namespace worldrig
} // namespace grim::test
