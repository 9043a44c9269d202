/*
 * Makes the sound model audible through OpenAL by keeping a mirror of voices for each audio source
 * that plays. Once update() is called, it places the listener, lets follow() bring each active
 * source's voices in line with the model, and drops the mirrors of sources it did not see. The
 * model decides what plays; voices are only started, adjusted and released to match. Buffers are
 * made once per clip and shared by the voices. Without a device or context, update() does nothing.
 */
#include "app/audio/AudioMixer.h"

#include <algorithm>
#include <set>

#include "app/audio/SoundSynth.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"

namespace grim {
namespace {

// OpenAL's space is right-handed; the game's looks along +z with x right, so z turns around.
void setListenerVector(ALenum what, Vec3 v) { alListener3f(what, v.x, v.y, -v.z); }

constexpr int kMaxVoices = 200; // OpenAL Soft's own limit is 256

} // namespace

AudioMixer::AudioMixer(Audio& model, Logger& log) : model_(model), log_(log) {
    device_ = alcOpenDevice(nullptr);
    if (!device_) {
        log_.warn("no audio device: the game runs silently");
        return;
    }
    context_ = alcCreateContext(device_, nullptr);
    if (!context_ || !alcMakeContextCurrent(context_)) {
        log_.warn("the audio device refused a context: the game runs silently");
        // Both handles end up null on this path, so update() and the destructor, which test
        // context_, leave OpenAL alone.
        if (context_) alcDestroyContext(context_);
        context_ = nullptr;
        alcCloseDevice(device_);
        device_ = nullptr;
        return;
    }
    // With the reference distance of 2 set in newVoice() and OpenAL's default rolloff, a placed
    // voice is at full gain up to 2 units away and at 2/d beyond: a quarter at 8.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    const ALCchar* name = alcGetString(device_, ALC_DEVICE_SPECIFIER);
    log_.info(std::string("audio: ") + (name ? name : "default device"));
}

AudioMixer::~AudioMixer() {
    if (!context_) return;
    // Voices go before buffers, since OpenAL refuses to delete a buffer that a source still uses.
    // The context is then made non-current before it is destroyed.
    stopAll();
    for (auto& [clip, b] : buffers_) alDeleteBuffers(1, &b);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

ALuint AudioMixer::buffer(const std::string& clip) {
    // Synthesis runs only the first time a clip is asked for; its buffer then stays until the
    // mixer goes.
    if (auto it = buffers_.find(clip); it != buffers_.end()) return it->second;
    const ClipSamples samples = SoundSynth::synthesize(clip);
    ALuint b = 0;
    alGenBuffers(1, &b);
    alBufferData(b, AL_FORMAT_MONO16, samples.samples.data(),
                 static_cast<ALsizei>(samples.samples.size() * sizeof(std::int16_t)), samples.sampleRate);
    buffers_.emplace(clip, b);
    return b;
}

int AudioMixer::voiceCount() const {
    int n = 0;
    for (const auto& [a, m] : mirrors_) n += (m.clipVoice ? 1 : 0) + static_cast<int>(m.oneShots.size());
    return n;
}

ALuint AudioMixer::newVoice(const std::string& clip) {
    // A result of 0 means no voice, either at the limit or when OpenAL will not give a source.
    // Callers test for it, as 0 is never a source's name.
    if (voiceCount() >= kMaxVoices) return 0;
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer(clip)));
    alSourcef(source, AL_REFERENCE_DISTANCE, 2.f);
    return source;
}

void AudioMixer::release(ALuint& source) {
    if (!source) return;
    alSourceStop(source);
    alDeleteSources(1, &source);
    // Zeroing the caller's variable marks the voice as gone, so a second release does nothing.
    source = 0;
}

float AudioMixer::gainOf(const Audio& model, const AudioSource& source, float volumeScale) {
    // Volume 0.5, scale 0.8 and a heard volume of 0.5 give 0.2. OpenAL does not accept a negative
    // gain, so the result stops at 0.
    const float gain = source.volume * volumeScale * model.heardVolume(source.channel);
    return gain > 0 ? gain : 0; // NaN too
}

void AudioMixer::placeVoice(ALuint voice, const AudioSource& s, float volumeScale) {
    alSourcef(voice, AL_GAIN, gainOf(model_, s, volumeScale));
    // OpenAL needs a pitch above zero: -1 plays forwards at normal speed, 0 crawls at 0.05 and 6
    // is held to 4.
    alSourcef(voice, AL_PITCH, std::clamp(std::fabs(s.pitch), 0.05f, 4.f));
    // There is no mix between flat and placed: a blend of 0.3 is placed just as fully as 1.
    if (s.spatialBlend > 0) {
        const Vec3 p = s.transform().position();
        alSourcei(voice, AL_SOURCE_RELATIVE, AL_FALSE);
        alSource3f(voice, AL_POSITION, p.x, p.y, -p.z);
    } else {
        // Relative to the listener at the origin means at the ears, so distance takes nothing away
        // wherever the listener goes.
        alSourcei(voice, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(voice, AL_POSITION, 0, 0, 0);
    }
}

void AudioMixer::follow(Mirror& m, const AudioSource& s) {
    // The source's own clip: started when the model starts it (or starts it over), stopped when it stops.
    if (s.isClipPlaying()) {
        // A changed play count means the model started the clip over, even if it is the same clip.
        // The old voice goes here and the next step starts a new one.
        if (m.clipVoice && (m.playCount != s.playCount() || m.clip != s.clip.id)) release(m.clipVoice);
        if (!m.clipVoice && (m.clipVoice = newVoice(s.clip.id))) {
            m.clip = s.clip.id;
            m.playCount = s.playCount();
            // A voice that could not be had earlier is tried for again at each update; this lets
            // it join where the model is now, not at the clip's start.
            alSourcef(m.clipVoice, AL_SEC_OFFSET, s.time());
            placeVoice(m.clipVoice, s, 1);
            alSourcePlay(m.clipVoice);
        }
        if (m.clipVoice) {
            // Set at each update, so a change of loop, volume or position reaches a voice that is
            // already playing.
            alSourcei(m.clipVoice, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
            placeVoice(m.clipVoice, s, 1);
        }
    } else {
        release(m.clipVoice);
    }

    // One-shots: a voice for each new one; a voice whose one-shot the model dropped (stop(), or its end)
    // goes too.
    const auto& shots = s.oneShots();
    std::erase_if(m.oneShots, [&](OneShotVoice& v) {
        bool listed = std::any_of(shots.begin(), shots.end(),
                                  [&](const AudioSource::OneShot& o) { return o.clip.id == v.clip && o.startedAt == v.startedAt; });
        ALint state = AL_STOPPED;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        if (listed && state == AL_PLAYING) {
            placeVoice(v.source, s, v.volumeScale); // pitch, volume and place as the source has them now
            return false;
        }
        release(v.source);
        return true;
    });
    // Runs after the release above, so voices freed there count towards the limit for the new
    // ones.
    for (const AudioSource::OneShot& o : shots) {
        bool known = std::any_of(m.oneShots.begin(), m.oneShots.end(),
                                 [&](const OneShotVoice& v) { return v.clip == o.clip.id && v.startedAt == o.startedAt; });
        if (known) continue;
        ALuint voice = newVoice(o.clip.id);
        // With no voice to be had, the remaining one-shots are left too. They stay unknown, so the
        // next update tries those the model still lists.
        if (!voice) break;
        placeVoice(voice, s, o.volumeScale);
        alSourcePlay(voice);
        m.oneShots.push_back({o.clip.id, o.startedAt, o.volumeScale, voice});
    }
}

void AudioMixer::dropMirror(Mirror& m) {
    release(m.clipVoice);
    for (OneShotVoice& v : m.oneShots) release(v.source);
    m.oneShots.clear();
}

void AudioMixer::update(const Scene& scene) {
    if (!context_) return;
    // The master volume is in each voice's gain (gainOf).
    alListenerf(AL_GAIN, 1);
    const AudioListener* listener = AudioListener::current(scene);
    // The main camera stands in when there is no listener; with neither, the listener stays where
    // it was last put.
    if (const GameObject* ears = listener ? &listener->gameObject() : scene.findWithTag("MainCamera")) {
        const Transform& t = ears->transform();
        setListenerVector(AL_POSITION, t.position());
        const Vec3 at = t.forward(), up = t.up();
        // OpenAL takes the forward vector and then the up vector in one array, both with z turned
        // as in setListenerVector().
        const ALfloat orientation[6] = {at.x, at.y, -at.z, up.x, up.y, -up.z};
        alListenerfv(AL_ORIENTATION, orientation);
    }

    std::set<const Anchor*> seen;
    for (const AudioSource* s : scene.findComponents<AudioSource>()) {
        if (!s->isActiveAndEnabled()) continue;
        // isPlaying() lets the model drop finished one-shots before they are mirrored.
        if (!s->isPlaying() && !mirrors_.count(s->anchor().get())) continue;
        // A source that has gone quiet still gets here if it has a mirror, so that follow() can
        // release its voices.
        Mirror& m = mirrors_[s->anchor().get()];
        m.anchor = s->anchor();
        seen.insert(s->anchor().get());
        follow(m, *s);
    }
    // Sources that were removed, switched off or deactivated fall silent with them.
    for (auto it = mirrors_.begin(); it != mirrors_.end();) {
        if (seen.count(it->first)) {
            ++it;
            continue;
        }
        dropMirror(it->second);
        // erase() returns the next entry, as the iterator to the erased one is no longer valid.
        it = mirrors_.erase(it);
    }
}

void AudioMixer::stopAll() {
    for (auto& [a, m] : mirrors_) dropMirror(m);
    // Context and buffers stay, so a later update() gives sources that still play new voices.
    mirrors_.clear();
}

} // namespace grim
