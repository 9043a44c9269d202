// The music, ambience and footstep sounds: every one a level or template names is made by the synth, so is
// every one the campaign's levels may name and every one the footsteps can pick, and the loops join without
// a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/audio/SoundSynth.h"
#include "app/render/TextureGenerator.h"
#include "world/FootstepSurface.h"

namespace grim::test {
namespace {

// Reads each .json file below the folder as raw text instead of parsing it, so a sound name is
// found whatever key holds it. The set drops repeated names.
std::set<std::string> loopSoundsNamedIn(const std::filesystem::path& folder) {
    // The quotes are part of the match, so the whole string must fit: a name with a digit or a
    // capital is not collected. Group 1 is the name without its quotes.
    static const std::regex named(R"re("(sounds/(music|ambience|step)_[a-z_]+)")re");
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // The regex iterators point into this string, so it has to be a named variable that
        // outlives the loop.
        const std::string s = text.str();
        for (std::sregex_iterator it(s.begin(), s.end(), named), end; it != end; ++it)
            found.insert((*it)[1]);
    }
    return found;
}

TEST(LevelSounds, EveryMusicAmbienceAndStepTheContentNamesIsMade) {
    const std::filesystem::path content(GRIM_CONTENT_DIR);
    std::set<std::string> named = loopSoundsNamedIn(content / "scenes");
    named.merge(loopSoundsNamedIn(content / "templates"));
    // Without this, a search that found nothing would pass, since the loop below would have no
    // names to check.
    EXPECT_TRUE(named.count("sounds/music_warehouse")) << "Level1 has its music";
    for (const std::string& id : named)
        EXPECT_TRUE(SoundSynth::lengthOf(id)) << id << " is named but never made";
}

TEST(LevelSounds, EveryThemeAndAmbienceTheCampaignMayNameIsMade) {
    for (const char* theme : {"warehouse", "hall", "station", "hospital", "sewers", "forest", "lab",
                              "trainyard", "mall", "finale"}) {
        const auto length = SoundSynth::lengthOf(std::string("sounds/music_") + theme);
        // Stops the test here because the next lines read the value of the optional.
        ASSERT_TRUE(length) << theme;
        EXPECT_GE(*length, 20.f) << theme;
        EXPECT_LE(*length, 40.f) << theme;
    }
    for (const char* kind : {"wind", "rain", "drips", "hum", "night", "crowd"})
        EXPECT_TRUE(SoundSynth::lengthOf(std::string("sounds/ambience_") + kind)) << kind;
}

TEST(LevelSounds, EveryFloorTextureStepsOnASoundThatIsMade) {
    for (std::string_view texture : TextureGenerator::ids()) {
        const std::string_view surface = FootstepSurface::surfaceOfTexture(texture);
        EXPECT_TRUE(SoundSynth::lengthOf(FootstepSurface::walkClipFor(surface))) << texture;
        EXPECT_TRUE(SoundSynth::lengthOf(FootstepSurface::runClipFor(surface))) << texture;
    }
}

TEST(LevelSounds, LoopsJoinWithoutAClickAndMusicStaysUnderTheEffects) {
    for (std::string_view id : SoundSynth::knownClips()) {
        const bool music = id.starts_with("sounds/music_");
        if (!music && !id.starts_with("sounds/ambience_") && !id.starts_with("sounds/step_")) continue;
        const ClipSamples clip = SoundSynth::synthesize(id);
        // A click is a jump far above the clip's own: rain and hiss change quickly from sample to sample
        // anyway.
        std::vector<int> jumps;
        for (std::size_t i = 1; i < clip.samples.size(); ++i)
            jumps.push_back(std::abs(clip.samples[i] - clip.samples[i - 1]));
        // Puts the 99.9th percentile jump in its sorted place without sorting the rest: of 48000
        // jumps it is index 47952, with 47 after it. A few extreme jumps inside the clip therefore
        // do not raise the limit.
        std::nth_element(jumps.begin(), jumps.begin() + jumps.size() * 999 / 1000, jumps.end());
        // The floor of 1500 lets quiet clips have a small step at the join: a percentile of 400
        // still allows 1500, while one of 4000 allows 4000.
        const int usual = std::max(1500, jumps[jumps.size() * 999 / 1000]);
        // When the clip loops, the first sample follows the last, so their difference is the jump
        // heard at the join.
        EXPECT_LE(std::abs(clip.samples.front() - clip.samples.back()), usual) << id;
        if (!music) continue;
        int peak = 0;
        // Widened to int before taking the absolute value, as -32768 has no positive counterpart
        // in 16 bits.
        for (std::int16_t s : clip.samples)
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_LT(peak, 20000) << id << ": music is a bed under the shots, not over them";
    }
}

} // namespace
} // namespace grim::test
