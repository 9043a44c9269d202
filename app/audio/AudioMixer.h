#pragma once
// Plays what the game's sound model says is playing, through OpenAL: every AudioSource whose clip plays
// gets a voice (clip, pitch, volume, loop, and its place in the world when its spatial blend is above 0),
// and each of its one-shots a voice of its own; every voice follows its source's pitch, volume and place
// each frame (the pause slows them all). A voice is heard at its source's volume × its channel's volume
// × the master volume. The listener stands at the scene's AudioListener (AudioListener::current), or at
// the object tagged "MainCamera" when it has none. The model stays the authority: a voice starts,
// follows and stops as the model does. Without an audio device the mixer stays silent (one log line) and the game runs the same.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <AL/al.h>
#include <AL/alc.h>

#include "platform/Log.h"
#include "platform/Ref.h"

namespace grim {

class Audio;
class AudioSource;
class Scene;

class AudioMixer {
public:
    AudioMixer(Audio& model, Logger& log);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    bool audible() const { return context_ != nullptr; }
    // Brings the voices in line with the scene's sources and the listener with its main camera (a scene
    // without one hears from the origin).
    void update(const Scene& scene);
    // Silences and forgets every voice (the scene is about to be replaced).
    void stopAll();
    int voiceCount() const;

    // The gain of a voice of `source` (a one-shot's at `volumeScale`) under the model's volumes.
    static float gainOf(const Audio& model, const AudioSource& source, float volumeScale = 1);

private:
    struct OneShotVoice {
        std::string clip;
        double startedAt;
        float volumeScale;
        ALuint source;
    };
    struct Mirror {
        AnchorPtr anchor; // the AudioSource's; empty once it is gone
        ALuint clipVoice = 0;
        std::string clip;
        unsigned playCount = 0;
        std::vector<OneShotVoice> oneShots;
    };

    ALuint buffer(const std::string& clip);
    ALuint newVoice(const std::string& clip);
    void release(ALuint& source);
    void follow(Mirror& m, const AudioSource& source);
    void placeVoice(ALuint voice, const AudioSource& source, float volume);
    void dropMirror(Mirror& m);

    Audio& model_;
    Logger& log_;
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::map<std::string, ALuint> buffers_;
    std::map<const Anchor*, Mirror> mirrors_;
};

} // namespace grim
