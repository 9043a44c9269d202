#pragma once
// The game's sound model, kept in the game library so that it behaves the same headless: clips with
// lengths, the global volume, and the one-shots that are playing. The front end mirrors it to its mixer.
#include <map>
#include <string>
#include <string_view>

namespace grim {

class Audio {
public:
    // Length in seconds of a clip; clips the game does not know last one second.
    void setClipLength(std::string id, float seconds) { lengths_[std::move(id)] = seconds; }
    float clipLength(std::string_view id) const;
    bool hasClip(std::string_view id) const { return lengths_.count(std::string(id)) > 0; }

    // The overall volume, 0 to 1 (the options panel's setting).
    float volume() const { return volume_; }
    void setVolume(float v) { volume_ = v < 0 ? 0 : (v > 1 ? 1 : v); }

private:
    std::map<std::string, float, std::less<>> lengths_;
    float volume_ = 1;
};

} // namespace grim
