#pragma once
// A code terminal built in code with everything it talks to: twelve plain key objects, the display, an end
// panel with its caption and level number, fireworks and a music source for the last level, a heads-up
// display that a load hides, and a loading panel (bar and percentage). Preferences in memory with the
// player alive (protected "HP" 100); scene changes go to a director that knows a few scene names.
#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/PrefKeys.h"
#include "core/ProtectedPrefs.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/SceneDirector.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/VirtualInput.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "platform/SceneLoad.h"
#include "progress/SceneLoading.h"
#include "world/Terminal.h"

namespace grim::test {

inline constexpr float kFrame = 0.02f;

// Names table cases after their `what` text.
struct CaseName {
    template <class P> std::string operator()(const ::testing::TestParamInfo<P>& info) const {
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    }
};
namespace {
template <class P>
requires requires(const P& p) {
    p.what;
}
void PrintTo(const P& p, std::ostream* os) {
    *os << p.what;
}
} // namespace

// Knows a few scenes, refuses any other name, and gives each request a load a test moves along.
class ListedScenes final : public SceneDirector {
  public:
    std::vector<std::string> names{"MainMenu", "Level1", "Level2"};
    std::vector<std::string> requested;
    std::shared_ptr<SceneLoad> load; // the last accepted request's, for a test to move along or fail

    bool loadScene(std::string_view name) override {
        if (std::find(names.begin(), names.end(), name) == names.end()) return false;
        requested.emplace_back(name);
        load = std::make_shared<SceneLoad>(std::string(name));
        return true;
    }
    std::shared_ptr<const SceneLoad> currentLoad() const override { return load; }
    bool loadScene(int) override { return false; }
    bool loadSceneAfter(std::string_view) override { return false; }
    void quit() override {}
};

struct TerminalRig {
    MemoryLogger log;
    PreferenceStore prefs;
    ProtectedPrefs stored{prefs};
    VirtualInput input;
    ListedScenes scenes;
    Scene scene{"TerminalRig",
                SceneServices{.log = &log, .prefs = &prefs, .input = &input, .scenes = &scenes}, 5};

    GameObject& terminalObject = scene.createObject("Terminal");
    AudioSource& sound = terminalObject.addComponent<AudioSource>();
    Terminal& terminal = terminalObject.addComponent<Terminal>();
    Text& display = scene.createObject("Display").addComponent<Text>();
    GameObject& finishPanel = scene.createObject("FinishPanel");
    GameObject& textComplete = scene.createObject("Complete", &finishPanel);
    Text& levelNumber = scene.createObject("LevelNumber", &finishPanel).addComponent<Text>();
    GameObject& fireworks = scene.createObject("Fireworks");
    GameObject& music = scene.createObject("Music");
    GameObject& hud = scene.createObject("HUD");
    GameObject& loadingPanel = scene.createObject("Loading");
    SceneLoading& loading = loadingPanel.addComponent<SceneLoading>();
    Scrollbar& bar = scene.createObject("Bar", &loadingPanel).addComponent<Scrollbar>();
    Text& percent = scene.createObject("Percent", &loadingPanel).addComponent<Text>();
    GameObject& stranger = scene.createObject("NotAKey");

    TerminalRig() {
        for (int d = 0; d < 10; ++d)
            keyObject(std::to_string(d));
        terminal.canse = &scene.createObject("KeyC");
        terminal.Acepts = &scene.createObject("KeyA");
        terminal.text0 = &display;
        terminal.textNull = "ENTER";
        terminal.textErro = "ERROR";
        terminal.textAccept = "OK";
        terminal.namera = {"sounds/key"};
        terminal.cansel = {"sounds/cancel"};
        terminal.Acept = {"sounds/accept"};
        terminal.Error = {"sounds/error"};
        terminal.Cod = {3, 1, 4};
        terminal.FinishPanel = &finishPanel;
        terminal.textComplete = &textComplete;
        terminal.LevelNum = &levelNumber;
        terminal.LevelN = "Level 4";
        terminal.FireForks = {&fireworks};
        terminal.destAudio = {&music};
        terminal.sceneName = "Level2";
        terminal.sceneLoading = &loading;
        terminal.scenLoad = &loadingPanel;
        terminal.destroyUI = {&hud};
        loading.loadingIMG = &bar;
        loading.progressText = &percent;
        finishPanel.setActive(false);
        textComplete.setActive(false);
        fireworks.setActive(false);
        stored.SetInt(prefkeys::kHP, 100);
    }

    GameObject& keyObject(const std::string& digit) {
        static ObjectRef Terminal::*const kDigitKeys[] = {
            &Terminal::nomer0, &Terminal::nomer1, &Terminal::nomer2, &Terminal::nomer3, &Terminal::nomer4,
            &Terminal::nomer5, &Terminal::nomer6, &Terminal::nomer7, &Terminal::nomer8, &Terminal::nomer9};
        GameObject& key = scene.createObject("Key" + digit);
        terminal.*kDigitKeys[std::stoi(digit)] = &key;
        return key;
    }

    // The loading panel hides itself when it starts, as a level places it.
    void begin() {
        scene.begin();
        scene.frame(kFrame);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.frame(kFrame);
    }

    // Presses keys by name, one after another: "0" to "9", "C" (cancel), "A" (accept), "X" (not a key).
    void press(const std::vector<std::string>& keys) {
        for (const std::string& k : keys) {
            if (k == "C")
                terminal.receberSignal(terminal.canse.get());
            else if (k == "A")
                terminal.receberSignal(terminal.Acepts.get());
            else if (k == "X")
                terminal.receberSignal(&stranger);
            else
                terminal.receberSignal(terminal.digitKey(std::stoi(k)));
        }
    }

    std::string lastSound() const { return sound.oneShots().empty() ? "" : sound.oneShots().back().clip.id; }
};

} // namespace grim::test
