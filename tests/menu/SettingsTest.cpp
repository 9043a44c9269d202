// The options page's setting rows and the sound panel: each setting is stored under its key and takes
// effect at once, what shows when nothing was chosen, and stored choices coming back in the next scene.
#include <gtest/gtest.h>

#include "core/PrefKeys.h"
#include "core/StoredSettings.h"
#include "menu/GameManager2.h"
#include "menu/SettingRow.h"
#include "menu/SoundOptions.h"
#include "platform/Display.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/audio/Audio.h"

namespace grim::test {
namespace {

// A scene of its own over the shared store, with its own sound model and display, as a new level has.
struct Level {
    MemoryLogger log;
    Audio audio;
    RecordingDisplay display;
    // Declared last so that it is destroyed first, while the log, sound model and display it
    // points to still exist. The preference store belongs to the test and outlives the level.
    std::unique_ptr<Scene> scene;
    explicit Level(PreferenceStore& prefs) {
        scene = std::make_unique<Scene>(
            "Level1", SceneServices{.log = &log, .prefs = &prefs, .audio = &audio, .display = &display});
    }
    // Call this before start(), so that the row begins with its setting and widgets in place. A
    // row gets either a toggle or a slider, never both, and the tests look at which one is set to
    // know how to change it. The scene owns the row, so the reference is good only as long as the
    // level.
    SettingRow& row(Setting setting) {
        GameObject& object = scene->createObject("Row");
        auto& r = object.addComponent<SettingRow>();
        r.setting = setting;
        r.valueText = &scene->createObject("Value", &object).addComponent<Text>();
        // Wired as the options page wires its widgets.
        if (settingSpec(setting).shown == SettingShown::onOff) {
            r.toggle = &scene->createObject("Toggle", &object).addComponent<Toggle>();
            // The listener is bound by object, component name and method name. The two names are
            // plain strings, so the compiler won't notice if SettingRow or SetOn is renamed.
            r.toggle->onValueChanged.add(object, "SettingRow", "SetOn");
        } else {
            r.slider = &scene->createObject("Slider", &object).addComponent<Slider>();
            r.slider->onValueChanged.add(object, "SettingRow", "SetValue");
        }
        return r;
    }
    void start() {
        scene->begin();
        scene->frame(0.02f);
    }
};

struct SettingCase {
    Setting setting;
    const char* key;
    float chosen; // what the player picks
    float kept;   // what is stored (clamped, on/off)
    const char* shown;
    float (*applied)(const Level&); // what the game now uses; null for settings read from the store
};
// Lets gtest name a failing case by its preference key.
void PrintTo(const SettingCase& c, std::ostream* os) {
    *os << c.key;
}

float master(const Level& l) {
    return l.audio.volume();
}
float effects(const Level& l) {
    return l.audio.channelVolume(SoundChannel::Effects);
}
float music(const Level& l) {
    return l.audio.channelVolume(SoundChannel::Music);
}
float voices(const Level& l) {
    return l.audio.channelVolume(SoundChannel::Voices);
}
// Turns the flag into 1 or 0, so that it has the same signature as the volume readers and can be
// compared with the kept value like them.
float syncing(const Level& l) {
    return l.display.sync ? 1.f : 0.f;
}

class EverySetting : public ::testing::TestWithParam<SettingCase> {};

TEST_P(EverySetting, IsStoredAppliedAndShownAgainInTheNextScene) {
    const SettingCase& c = GetParam();
    PreferenceStore prefs;
    {
        // The first level lives only in this block. When it is gone, the store is all that can
        // carry the choice over to the next one.
        Level level(prefs);
        SettingRow& row = level.row(c.setting);
        level.start();
        if (row.slider) {
            row.slider->setValue(c.chosen);
        } else {
            row.toggle->setIsOn(c.chosen != 0);
        }
        ASSERT_TRUE(prefs.HasKey(c.key));
        // On/off settings are stored as integers and the others as floats, so the getter has to
        // match the kind of setting.
        const float stored = settingSpec(c.setting).shown == SettingShown::onOff
                                 ? static_cast<float>(prefs.GetInt(c.key))
                                 : prefs.GetFloat(c.key);
        EXPECT_FLOAT_EQ(stored, c.kept);
        EXPECT_EQ(row.valueText->text, c.shown);
        if (c.applied) EXPECT_FLOAT_EQ(c.applied(level), c.kept);
    }
    Level next(prefs);
    // The next level has a sound model and display of its own that know nothing of the choice, so
    // the stored values are applied to them before its scene begins.
    applyStoredVolumes(prefs, next.audio);
    applyStoredScreen(prefs, next.display);
    SettingRow& row = next.row(c.setting);
    next.start();
    EXPECT_FLOAT_EQ(readSetting(c.setting, next.scene->services()), c.kept);
    EXPECT_EQ(row.valueText->text, c.shown);
    if (c.applied) EXPECT_FLOAT_EQ(c.applied(next), c.kept);
}

using enum Setting;
// Two cases pick a value outside the range and expect the nearest end: 40 is kept as 10 for
// aiming, and 30 as 60 for the field of view. The cases with 0 check that a stored zero is not
// taken for a missing one; aim assist, for instance, reads 1 when nothing is stored. Note the
// keys: the master volume is stored under kMusicVolume, the music channel under
// kMusicChannelVolume.
INSTANTIATE_TEST_SUITE_P(
    Options, EverySetting,
    ::testing::Values(SettingCase{lookSensitivity, prefkeys::kMouseSmoothing, 2.5f, 2.5f, "2.5", nullptr},
                      SettingCase{aimSensitivity, prefkeys::kAimSensitivity, 40, 10, "10.0", nullptr},
                      SettingCase{invertY, prefkeys::kInvertY, 1, 1, "On", nullptr},
                      SettingCase{fieldOfView, prefkeys::kFieldOfView, 30, 60, "60", nullptr},
                      SettingCase{masterVolume, prefkeys::kMusicVolume, 0.25f, 0.25f, "25%", master},
                      SettingCase{effectsVolume, prefkeys::kEffectsVolume, 0.5f, 0.5f, "50%", effects},
                      SettingCase{musicVolume, prefkeys::kMusicChannelVolume, 0, 0, "0%", music},
                      SettingCase{voicesVolume, prefkeys::kVoicesVolume, 0.75f, 0.75f, "75%", voices},
                      SettingCase{vsync, prefkeys::kVSync, 0, 0, "Off", syncing},
                      SettingCase{showFps, prefkeys::kShowFps, 1, 1, "On", nullptr},
                      SettingCase{aimAssist, prefkeys::kAimAssist, 0, 0, "Off", nullptr}),
    [](const auto& info) { return std::string(info.param.key); });

TEST(SettingDefaults, WhatShowsWhenNothingWasChosen) {
    PreferenceStore prefs;
    Level level(prefs);
    // Vertical sync has no fixed default but reads the display, so the flag is set here to make
    // the expected 0 certain.
    level.display.sync = false;
    const SceneServices& s = level.scene->services();
    EXPECT_FLOAT_EQ(readSetting(masterVolume, s), 1) << "full volume, not silence";
    EXPECT_FLOAT_EQ(readSetting(voicesVolume, s), 1);
    EXPECT_FLOAT_EQ(readSetting(aimAssist, s), 1);
    EXPECT_FLOAT_EQ(readSetting(vsync, s), 0) << "what the display does";
    // A stored hip sensitivity must not leak into the aiming one, which still reads 0.2 and not 3.
    prefs.SetFloat(prefkeys::kMouseSmoothing, 3);
    EXPECT_FLOAT_EQ(readSetting(aimSensitivity, s), 0.2f) << "the game's own aiming sensitivity, not the hip one";
    // GetInt gives 0 here with no key stored, so only HasKey can show that the reads above wrote
    // nothing.
    EXPECT_TRUE(prefs.GetInt(prefkeys::kShowFps) == 0 && !prefs.HasKey(prefkeys::kShowFps))
        << "reading stores nothing";
}

TEST(SoundPanel, StartsAtFullVolumeAndStoresTheSlidersAsTheyAre) {
    PreferenceStore prefs;
    Level level(prefs);
    GameObject& panel = level.scene->createObject("Panel");
    auto& sound = panel.addComponent<SoundOptions>();
    Slider& volume = level.scene->createObject("Volume", &panel).addComponent<Slider>();
    GameObject& look = level.scene->createObject("Look", &panel);
    Slider& sensitivity = look.addComponent<Slider>();
    // The range is widened so that the 4 set below lies within it.
    sensitivity.maxValue = 10;
    sound.slider = &volume;
    sound.mouseSmoothSlider = ObjectRef(look);
    level.start();
    EXPECT_FLOAT_EQ(volume.value(), 1);
    EXPECT_FLOAT_EQ(level.audio.volume(), 1);

    // A change calls the panel before its next update has read the slider.
    volume.setValue(0.3f);
    sound.MusicSlider();
    sensitivity.setValue(4);
    sound.SensitivitySmoothing();
    EXPECT_FLOAT_EQ(prefs.GetFloat(prefkeys::kMusicVolume), 0.3f);
    EXPECT_FLOAT_EQ(prefs.GetFloat(prefkeys::kMouseSmoothing), 4);
    // The stored values are checked before this frame and the audio volume after it, because the
    // volume follows in the panel's update.
    level.scene->frame(0.02f);
    EXPECT_FLOAT_EQ(level.audio.volume(), 0.3f);
}

TEST(StoredScreen, TheOptionsPagesChoicesComeBackInTheNextStart) {
    PreferenceStore prefs;
    {
        Level level(prefs);
        // This manager has no pages, texts or widgets wired, so the choices go in through its
        // methods and its fullScreen field.
        GameManager2& manager = level.scene->createObject("GameManager").addComponent<GameManager2>();
        level.start();
        manager.Options();
        manager.ResolutionIncrease();
        manager.ResolutionIncrease();
        manager.QualityDecrease();
        manager.fullScreen = true;
        manager.Back();
    }
    Level next(prefs);
    applyStoredScreen(prefs, next.display);
    // Two steps up from 1280x720 pass 1600x900 and end at 1920x1080. One step down from quality 2
    // gives 1.
    EXPECT_EQ(next.display.size, (ScreenMode{1920, 1080}));
    EXPECT_EQ(next.display.quality, 1);
}

} // namespace
} // namespace grim::test
