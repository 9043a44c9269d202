#pragma once
// The game's sound model, kept in the game library so that it behaves the same headless: clips with
// lengths, the master volume and one volume per channel, and the one-shots that are playing. The front end
// mirrors it to its mixer: a source is heard at its own volume × its channel's × the master volume.
#include <array>
#include <map>
#include <string>
#include <string_view>

namespace grim {

// What a sound is, for the volume sliders: gunfire and footsteps, the music, the zombies' and the
// player's voices.
enum class SoundChannel { Effects, Music, Voices };
inline constexpr int kSoundChannels = 3;

class Audio {
public:
    // Length in seconds of a clip; clips the game does not know last one second.
    void setClipLength(std::string id, float seconds) { lengths_[std::move(id)] = seconds; }
    float clipLength(std::string_view id) const;
    bool hasClip(std::string_view id) const { return lengths_.count(std::string(id)) > 0; }

    // The master volume, 0 to 1 (the options panel's overall setting); 1 until a player chooses.
    float volume() const { return volume_; }
    void setVolume(float v) { volume_ = clamp01(v); }

    // One channel's volume, 0 to 1, under the master volume.
    float channelVolume(SoundChannel c) const { return channels_[static_cast<int>(c)]; }
    void setChannelVolume(SoundChannel c, float v) { channels_[static_cast<int>(c)] = clamp01(v); }
    // What a source of that channel is heard at, before its own volume: channel × master.
    float heardVolume(SoundChannel c) const { return channelVolume(c) * volume_; }

private:
    static float clamp01(float v) { return v > 0 ? (v < 1 ? v : 1) : 0; } // NaN reads as 0

    std::map<std::string, float, std::less<>> lengths_;
    float volume_ = 1;
    std::array<float, kSoundChannels> channels_{1, 1, 1};
};

} // namespace grim
