// The screen and sound settings of the front end without a window or a sound card: the display's mode
// list and capture names, the quality levels, the voices' gain under the volumes, and the stored screen
// and volume choices a run starts with (the command line winning for that run).
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/GameContext.h"
#include "app/audio/AudioMixer.h"
#include "app/desktop/DesktopDisplay.h"
#include "app/render/RenderQuality.h"
#include "core/PrefKeys.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSource.h"
#include "support/TempDir.h"

namespace grim::test {
namespace {

// ---- screen modes ---------------------------------------------------------------------------------------

struct ModesCase {
    // Becomes the end of the test's name, where GoogleTest takes only letters, digits and
    // underscores.
    const char* what;
    std::vector<ScreenMode> driver;
    std::vector<ScreenMode> listed;
};

class ModeList : public ::testing::TestWithParam<ModesCase> {};

// Compares the whole list, so a wrong order fails just as a missing or repeated size does.
TEST_P(ModeList, SmallestFirstWithoutRepeats) {
    EXPECT_EQ(DesktopDisplay::distinctModes(GetParam().driver), GetParam().listed);
}

// The second case shrinks six entries to four and sorts by width first, then by height: 1280 x 720
// comes before 1280 x 1024. In the last case a size goes as soon as one side is not positive, as
// with -1 x 600.
INSTANTIATE_TEST_SUITE_P(Display, ModeList, ::testing::Values(
    ModesCase{"none", {}, {}},
    // Drivers list the largest first, each size once per refresh rate.
    ModesCase{"largestFirstWithRates",
              {{1920, 1080}, {1920, 1080}, {1600, 900}, {1280, 720}, {1280, 720}, {1280, 1024}},
              {{1280, 720}, {1280, 1024}, {1600, 900}, {1920, 1080}}},
    ModesCase{"emptySizesDropped", {{0, 0}, {800, 600}, {-1, 600}}, {{800, 600}}}),
    [](const auto& info) { return std::string(info.param.what); });

// ---- capture names --------------------------------------------------------------------------------------

struct CaptureCase {
    const char* what;
    std::string name;
    std::vector<std::string> taken; // files already in the captures folder
    std::string file;               // where it goes; empty: refused
};

class CaptureName : public ::testing::TestWithParam<CaptureCase> {};

TEST_P(CaptureName, GoesToAFreeFileInsideTheFolder) {
    const CaptureCase& c = GetParam();
    // Each case gets an empty folder of its own, so only the files it lists as taken can be in the
    // way.
    TempDir folder;
    for (const std::string& t : c.taken) {
        // A stream does not create folders, so a taken file such as a/shot.png needs its parent
        // made first.
        std::filesystem::create_directories((folder / t).parent_path());
        // The unnamed stream closes at the end of the statement, so the file is on disk before a
        // free name is looked for.
        std::ofstream(folder / t) << "picture";
    }
    std::string error;
    const auto file = DesktopDisplay::captureFile(folder.path(), c.name, &error);
    // A refused name must give no path and must also say why.
    if (c.file.empty()) {
        EXPECT_FALSE(file) << *file;
        EXPECT_FALSE(error.empty());
        return;
    }
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(*file, folder / c.file);
}

// Numbering starts at 2 and takes the first gap: with shot, shot-2 and shot-3 there, the next is
// shot-4. A numbered file alone does not push the plain name aside. Refused are empty names,
// absolute paths, backslashes, empty parts and paths that climb with two dots, even when they
// start inside a folder.
INSTANTIATE_TEST_SUITE_P(Display, CaptureName, ::testing::Values(
    CaptureCase{"plain", "shot.png", {}, "shot.png"},
    CaptureCase{"pngAdded", "shot", {}, "shot.png"},
    CaptureCase{"inFolders", "Assets/Screenshots/Sreenshot01_1280x720__SceneIDLevel1.png", {},
                "Assets/Screenshots/Sreenshot01_1280x720__SceneIDLevel1.png"},
    CaptureCase{"takenGetsTwo", "shot.png", {"shot.png"}, "shot-2.png"},
    CaptureCase{"firstFree", "shot.png", {"shot.png", "shot-2.png", "shot-3.png"}, "shot-4.png"},
    CaptureCase{"takenInFolder", "a/shot.png", {"a/shot.png"}, "a/shot-2.png"},
    CaptureCase{"otherNamesNoMatter", "shot.png", {"shot-2.png"}, "shot.png"},
    CaptureCase{"empty", "", {}, ""},
    CaptureCase{"absolute", "/tmp/shot.png", {}, ""},
    CaptureCase{"upwards", "../shot.png", {}, ""},
    CaptureCase{"upwardsInside", "a/../../shot.png", {}, ""},
    CaptureCase{"backslash", "a\\shot.png", {}, ""},
    CaptureCase{"emptyPart", "a//shot.png", {}, ""}),
    [](const auto& info) { return std::string(info.param.what); });

// ---- quality levels ------------------------------------------------------------------------------------

TEST(Display, QualityLevelsGrowAndOutOfRangeReadsAsTheNearest) {
    ASSERT_EQ(renderQualityNames(), (std::vector<std::string>{"Low", "Medium", "High", "Ultra"}));
    // Starts at 1 because each level is held against the one below it. Equal values pass, so two
    // neighbouring levels may share a setting.
    for (std::size_t i = 1; i < kRenderQualities.size(); ++i) {
        EXPECT_GE(kRenderQualities[i].shadowMapSize, kRenderQualities[i - 1].shadowMapSize);
        EXPECT_GE(kRenderQualities[i].pointLights, kRenderQualities[i - 1].pointLights);
        EXPECT_GE(kRenderQualities[i].renderScale, kRenderQualities[i - 1].renderScale);
    }
    EXPECT_EQ(kRenderQualities[kDefaultRenderQuality].renderScale, 1.f) << "a first run draws at full size";
    // An index below the list reads as the first level and one above it as the last.
    EXPECT_STREQ(renderQuality(-3).name, "Low");
    EXPECT_STREQ(renderQuality(99).name, "Ultra");

    struct Scaled {
        int width, height;
        float scale;
        int worldWidth, worldHeight;
    };
    // Half a pixel goes up: 1281 x 0.5 = 640.5 becomes 641, and a single pixel stays one instead
    // of vanishing. A window of no size stays at 0.
    for (const Scaled& s : {Scaled{1280, 720, 0.5f, 640, 360}, Scaled{1281, 721, 0.5f, 641, 361},
                            Scaled{1, 1, 0.5f, 1, 1}, Scaled{0, 0, 0.5f, 0, 0}, Scaled{1920, 1080, 1, 1920, 1080}}) {
        const ScaledSize got = scaledSize(s.width, s.height, s.scale);
        EXPECT_EQ(got.width, s.worldWidth) << s.width << " x " << s.scale;
        EXPECT_EQ(got.height, s.worldHeight) << s.height << " x " << s.scale;
    }
}

// ---- voices' gain ---------------------------------------------------------------------------------------

struct GainCase {
    const char* what;
    SoundChannel channel;
    float master, effects, music, voices;
    float sourceVolume, oneShotScale;
    float gain;
};

class VoiceGain : public ::testing::TestWithParam<GainCase> {};

// The gain is worked out from the settings alone, so no sound has to play. All three channels are
// set, to show that only the source's own one counts.
TEST_P(VoiceGain, IsTheSourceTimesItsChannelTimesTheMaster) {
    const GainCase& c = GetParam();
    Audio audio;
    audio.setVolume(c.master);
    audio.setChannelVolume(SoundChannel::Effects, c.effects);
    audio.setChannelVolume(SoundChannel::Music, c.music);
    audio.setChannelVolume(SoundChannel::Voices, c.voices);
    AudioSource source;
    source.channel = c.channel;
    source.volume = c.sourceVolume;
    EXPECT_FLOAT_EQ(AudioMixer::gainOf(audio, source, c.oneShotScale), c.gain);
}

// With effects at half and the source at 0.8, the gain is 1 x 0.5 x 0.8 = 0.4. The music case has
// voices at 0 and still gives 0.5 x 0.5 = 0.25. A negative source volume gives 0 and not a
// negative gain.
INSTANTIATE_TEST_SUITE_P(Audio, VoiceGain, ::testing::Values(
    GainCase{"allFull", SoundChannel::Effects, 1, 1, 1, 1, 1, 1, 1},
    GainCase{"effectsHalf", SoundChannel::Effects, 1, 0.5f, 1, 1, 0.8f, 1, 0.4f},
    GainCase{"musicFollowsMusic", SoundChannel::Music, 0.5f, 1, 0.5f, 0, 1, 1, 0.25f},
    GainCase{"voicesMuted", SoundChannel::Voices, 1, 1, 1, 0, 1, 1, 0},
    GainCase{"masterMutesAll", SoundChannel::Effects, 0, 1, 1, 1, 1, 1, 0},
    GainCase{"oneShotScale", SoundChannel::Voices, 1, 1, 1, 0.5f, 1, 0.5f, 0.25f},
    GainCase{"negativeVolumeSilent", SoundChannel::Effects, 1, 1, 1, 1, -2, 1, 0}),
    [](const auto& info) { return std::string(info.param.what); });

// ---- the run's start: stored choices and the command line ----------------------------------------------

struct StartCase {
    const char* what;
    std::vector<std::pair<const char*, float>> stored; // floats for volumes, integers otherwise
    AppOptions options;
    ScreenMode size;
    bool fullScreen;
    bool vsync;
    int quality;
    float master, voices;
};

// An empty optional stands for an option that was not given, so the stored choice or the default
// holds for it.
AppOptions withScreen(std::optional<int> width, std::optional<int> height, std::optional<bool> full,
                      std::optional<bool> vsync) {
    AppOptions o;
    o.width = width, o.height = height, o.fullscreen = full, o.vsync = vsync;
    return o;
}

AppOptions withSafeArea(SafeAreaInsets insets) {
    AppOptions o;
    o.safeArea = insets;
    return o;
}

class StartSettings : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartSettings, StoredChoicesApplyAndTheCommandLineWins) {
    const StartCase& c = GetParam();
    TempDir data;
    {
        // The inner block ends the store's life once it is saved, so the context made below reads
        // the choices from the file, as a new run would.
        MemoryLogger log;
        PreferenceStore prefs(data / kPreferenceFileName, log);
        for (const auto& [key, value] : c.stored) {
            const std::string k = key;
            // The key's text decides the type: a key with Volume in it is stored as a float, any
            // other as an integer.
            if (k.find("Volume") != std::string::npos) prefs.SetFloat(key, value);
            else prefs.SetInt(key, static_cast<int>(value));
        }
        ASSERT_TRUE(prefs.Save());
    }
    AppOptions options = c.options;
    // Set on a copy, after the case's own options, so every case runs without a window and in its
    // own data folder.
    options.headless = true;
    options.dataDir = data.path().string();
    auto context = GameContext::create(options);
    ASSERT_TRUE(context);
    Display& display = context->display();
    EXPECT_EQ(&display, &context->standInDisplay()) << "headless runs use the stand-in";
    EXPECT_EQ(display.currentSize(), c.size);
    EXPECT_EQ(display.fullScreen(), c.fullScreen);
    EXPECT_EQ(display.vsync(), c.vsync);
    EXPECT_EQ(display.qualityLevel(), c.quality);
    EXPECT_EQ(display.safeArea(), c.options.safeArea);
    EXPECT_FLOAT_EQ(context->audio().volume(), c.master);
    EXPECT_FLOAT_EQ(context->audio().channelVolume(SoundChannel::Voices), c.voices);
    // No case stores an effects volume, so this channel must stay full whatever happens to the
    // others.
    EXPECT_FLOAT_EQ(context->audio().channelVolume(SoundChannel::Effects), 1);

    // Every level is given that display.
    auto world = context->loadLevel("Sandbox", {1280, 720}, nullptr);
    ASSERT_TRUE(world);
    EXPECT_EQ(world->scene().services().display, &display);
}

using namespace prefkeys;
// What is stored under the music key comes out as the overall volume, 0.25 in the stored case. The
// command line wins field by field: width 1024 replaces 1600, while the stored height 900 stays. A
// stored width without a height is dropped whole. A stored quality of 9 falls back to the default
// 2, not to the nearest level.
INSTANTIATE_TEST_SUITE_P(Display, StartSettings, ::testing::Values(
    // A first run is heard at full volume (never silent) and drawn at the default quality.
    StartCase{"firstRun", {}, {}, {1280, 720}, false, true, 2, 1, 1},
    StartCase{"stored",
              {{kScreenWidth, 1600}, {kScreenHeight, 900}, {kFullScreen, 1}, {kVSync, 0}, {kQualityLevel, 0},
               {kMusicVolume, 0.25f}, {kVoicesVolume, 0.5f}},
              {}, {1600, 900}, true, false, 0, 0.25f, 0.5f},
    StartCase{"commandLineWins",
              {{kScreenWidth, 1600}, {kScreenHeight, 900}, {kFullScreen, 1}, {kVSync, 1}},
              withScreen(1024, std::nullopt, false, false), {1024, 900}, false, false, 2, 1, 1},
    StartCase{"fullScreenOnlyStored", {{kFullScreen, 1}}, {}, {1280, 720}, true, true, 2, 1, 1},
    StartCase{"storedQualityOutOfRangeIgnored", {{kQualityLevel, 9}}, {}, {1280, 720}, false, true, 2, 1, 1},
    StartCase{"safeAreaToTry", {}, withSafeArea({0, 40, 0, 20}), {1280, 720}, false, true, 2, 1, 1},
    StartCase{"halfAModeIgnored", {{kScreenWidth, 1600}}, {}, {1280, 720}, false, true, 2, 1, 1}),
    [](const auto& info) { return std::string(info.param.what); });

} // namespace
} // namespace grim::test
