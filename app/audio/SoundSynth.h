#pragma once
// The game's sounds, synthesised in code and keyed by clip id ("sounds/shot", "sounds/walk", ...):
// noise bursts for shots and blasts, clicks, footsteps, growls. Each known clip has a fixed length, which
// the game's sound model is told (Audio::setClipLength) so that "is playing" agrees with what is heard,
// headless too. An id nothing here knows plays a short blip inside the model's default second.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace grim {

class Audio;

struct ClipSamples {
    int sampleRate = 22050;
    std::vector<std::int16_t> samples; // mono
    float seconds() const { return static_cast<float>(samples.size()) / static_cast<float>(sampleRate); }
};

class SoundSynth {
public:
    static constexpr int kSampleRate = 22050;

    static ClipSamples synthesize(std::string_view clipId);
    // The length of a known clip; nothing for ids the synth does not know.
    static std::optional<float> lengthOf(std::string_view clipId);
    static std::vector<std::string_view> knownClips();
    // Tells the sound model the length of every known clip.
    static void registerLengths(Audio& audio);
};

} // namespace grim
