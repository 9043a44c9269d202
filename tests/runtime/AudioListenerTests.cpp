// Which listener a scene is heard from: the last one switched on among those on, none when all are off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Scene.h"
#include "platform/audio/AudioListener.h"

namespace grim {
namespace {

struct ListenerStep {
    const char* what;
    std::vector<const char*> switchOff; // then switch these off (component disabled)
    std::vector<const char*> switchOn;  // then these on, in order
    const char* heardFrom;              // nullptr: no listener
};

class ListenerChoice : public ::testing::TestWithParam<ListenerStep> {};

TEST_P(ListenerChoice, TheLastSwitchedOnIsHeardFrom) {
    MemoryLogger log;
    Scene scene("Ears", SceneServices{.log = &log});
    // Player's camera first, then a stand-by camera that starts switched off.
    auto& player = scene.createObject("PlayerCamera").addComponent<AudioListener>();
    auto& standBy = scene.createObject("StandByCamera").addComponent<AudioListener>();
    standBy.setEnabled(false);
    scene.begin();
    auto named = [&](std::string name) { return name == "PlayerCamera" ? &player : &standBy; };

    const ListenerStep& step = GetParam();
    for (const char* n : step.switchOff) named(n)->setEnabled(false);
    for (const char* n : step.switchOn) named(n)->setEnabled(true);
    const AudioListener* heard = AudioListener::current(scene);
    EXPECT_EQ(heard ? heard->gameObject().name : std::string("none"), step.heardFrom ? step.heardFrom : "none");
    // Two on at once is worth a line in the log.
    const bool bothOn = player.isActiveAndEnabled() && standBy.isActiveAndEnabled();
    EXPECT_EQ(log.contains("two sound listeners are on"), bothOn);
}

INSTANTIATE_TEST_SUITE_P(Audio, ListenerChoice, ::testing::Values(
    ListenerStep{"playerAlone", {}, {}, "PlayerCamera"},
    ListenerStep{"standByTakesOver", {}, {"StandByCamera"}, "StandByCamera"},
    ListenerStep{"playerBackOnLast", {}, {"StandByCamera", "PlayerCamera"}, "StandByCamera"},
    ListenerStep{"playerSwitchedOffAndOn", {"PlayerCamera"}, {"StandByCamera", "PlayerCamera"}, "PlayerCamera"},
    ListenerStep{"swapped", {"PlayerCamera"}, {"StandByCamera"}, "StandByCamera"},
    ListenerStep{"noneOn", {"PlayerCamera"}, {}, nullptr}),
    [](const auto& info) { return std::string(info.param.what); });

} // namespace
} // namespace grim
