/*
 * Works out playback from the clock: play() and playOneShot() record a start time, and
 * isPlaying(), isClipPlaying() and time() compare the time since then with the clip's length and
 * the pitch. stop() and disabling the component end the clip and the one-shots alike.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/Scene.h"
#include "platform/audio/Audio.h"

namespace grim {

GRIM_REGISTER(AudioSource) {
    t.field("clip", &AudioSource::clip, "the sound it plays (a sound id)");
    t.field("volume", &AudioSource::volume, "0 to 1");
    t.field("pitch", &AudioSource::pitch, "playback speed; 2 plays an octave up in half the time");
    t.field("loop", &AudioSource::loop, "start over at the end until stopped");
    t.field("playOnAwake", &AudioSource::playOnAwake, "start playing when the object comes to life");
    t.field("spatialBlend", &AudioSource::spatialBlend, "0 heard everywhere alike, 1 placed in the world");
    t.field("channel", &AudioSource::channel, "effects, music or voices: which volume slider it follows");
}

float Audio::clipLength(std::string_view id) const {
    auto it = lengths_.find(id);
    return it == lengths_.end() ? 1.f : it->second;
}

double AudioSource::now() const { return scene().time().unscaledTime; }

float AudioSource::length(const AssetRef& c) const {
    if (c.empty()) return 0;
    const Audio* audio = services().audio;
    return audio ? audio->clipLength(c.id) : 1.f;
}

void AudioSource::awake() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    playing_ = false;
    oneShots_.clear();
}

void AudioSource::play() {
    if (clip.empty()) return;
    playing_ = true;
    startedAt_ = now();
    ++playCount_;
}

void AudioSource::stop() {
    playing_ = false;
    oneShots_.clear();
}

void AudioSource::playOneShot(const AssetRef& oneShot, float volumeScale) {
    if (oneShot.empty() || !isActiveAndEnabled()) return;
    oneShots_.push_back({oneShot, volumeScale, now()});
}

bool AudioSource::isPlaying() const {
    double t = now();
    // The pitch's sign is ignored, and the floor keeps the division finite at pitch 0; a 3 second
    // clip at pitch 2 lasts 1.5 seconds.
    float speed = std::fabs(pitch) > 1e-4f ? std::fabs(pitch) : 1e-4f;
    // Finished one-shots leave the list here, inside a const query; until it is asked, oneShots()
    // may still hold them.
    std::erase_if(oneShots_, [&](const OneShot& s) { return t - s.startedAt >= length(s.clip) / speed; });
    return !oneShots_.empty() || isClipPlaying();
}

bool AudioSource::isClipPlaying() const {
    // playing_ stays true after a clip runs out, so the elapsed time below has the last word.
    if (!playing_) return false;
    float speed = std::fabs(pitch) > 1e-4f ? std::fabs(pitch) : 1e-4f;
    return loop || now() - startedAt_ < length(clip) / speed;
}

float AudioSource::time() const {
    if (!playing_) return 0;
    float len = length(clip);
    float elapsed = static_cast<float>(now() - startedAt_) * std::fabs(pitch);
    // A looping 3 second clip, 7 seconds in, stands at 1; without loop the time stops at the
    // clip's length. The len test keeps fmod from a zero divisor.
    return loop && len > 0 ? std::fmod(elapsed, len) : std::min(elapsed, len);
}

} // namespace grim
