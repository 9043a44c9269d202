#pragma once
// A sound source on an object: one clip it plays (and loops), plus any number of one-shots on top.
// "Is playing" follows the clip's length and pitch in real time, so the game can ask it headless.
#include <vector>

#include "platform/Component.h"
#include "platform/audio/Audio.h"

namespace grim {

GRIM_ENUM_NAMES(SoundChannel, {"effects", 0}, {"music", 1}, {"voices", 2})

class AudioSource : public Component {
    GRIM_COMPONENT(AudioSource, Component)
public:
    AssetRef clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = false;
    float spatialBlend = 0; // 0 heard everywhere alike, 1 fully placed in the world
    SoundChannel channel = SoundChannel::Effects; // whose volume slider it follows

    void play();
    void stop();
    // Plays `oneShot` once over whatever plays, at volume × volumeScale; stop() ends these too.
    void playOneShot(const AssetRef& oneShot, float volumeScale = 1);
    bool isPlaying() const;
    // Whether its own clip plays (leaving out the one-shots), for a mixer that mirrors the two apart.
    bool isClipPlaying() const;
    // Seconds into the clip (the front end's mixer follows it).
    float time() const;

    struct OneShot {
        AssetRef clip;
        float volumeScale;
        double startedAt;
    };
    const std::vector<OneShot>& oneShots() const { return oneShots_; }
    // Increases each time play() starts the clip over, so a mixer can tell a restart from a long play.
    unsigned playCount() const { return playCount_; }

protected:
    void awake() override;
    void onDisable() override;

private:
    double now() const;
    float length(const AssetRef& c) const;

    bool playing_ = false;
    double startedAt_ = 0;
    unsigned playCount_ = 0;
    mutable std::vector<OneShot> oneShots_;
};

} // namespace grim
