/*
 * Reads clips from level data and keeps the playback state: which clip runs, how far it is and
 * what it fades from. Clips are started by name; advance() then moves the clip time and the fade
 * on, and stops a clip that has run out. The state holds indexes into the public clips vector, so
 * reordering that vector during play changes which clip is meant.
 */
#include "platform/animation/Animation.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/animation/AnimationSystem.h"

namespace grim {

// A clip in level data: { "name": "Reload", "length": 1.2, "speed": 1, "loop": false }.
template <> struct FieldCodec<Animation::Clip> {
    static std::string expected() { return "a clip {\"name\", \"length\", \"speed\", \"loop\"}"; }
    // Returns an error text, or an empty string on success. The result is built in a local clip
    // and moved to out at the end, so a failed read leaves out untouched. Keys other than the name
    // may be absent and keep the defaults of Clip.
    static std::string read(const Value& v, Animation::Clip& out, RefResolver&) {
        static const std::set<std::string_view> keys{"name", "length", "speed", "loop"};
        if (!v.isObject()) return "expected " + expected() + ", got " + v.describe();
        // A misspelt key is reported here; otherwise it would quietly leave a default in place.
        for (const auto& [key, value] : v.asObject())
            if (!keys.count(key))
                return "unknown key \"" + key + "\" (a clip has name, length, speed and loop)";
        Animation::Clip clip;
        const Value* name = v.find("name");
        if (!name || !name->isString() || name->asString().empty())
            return "a clip needs a \"name\" text, got " + (name ? name->describe() : std::string("none"));
        clip.name = name->asString();
        if (const Value* length = v.find("length")) {
            if (!length->isNumber() || length->asNumber() < 0)
                return "\"length\" must be a number of seconds, 0 or more, got " + length->describe();
            clip.length = static_cast<float>(length->asNumber());
        }
        if (const Value* speed = v.find("speed")) {
            if (!speed->isNumber()) return "\"speed\" must be a number, got " + speed->describe();
            clip.speed = static_cast<float>(speed->asNumber());
        }
        if (const Value* loop = v.find("loop")) {
            if (!loop->isBool()) return "\"loop\" must be true or false, got " + loop->describe();
            clip.loop = loop->asBool();
        }
        out = std::move(clip);
        return {};
    }
    static Value write(const Animation::Clip& c) {
        return Value::Object{{"name", c.name}, {"length", c.length}, {"speed", c.speed}, {"loop", c.loop}};
    }
};

namespace {

// Clip time summed from float frame times lands a hair short of the clip's end; this much slack (in
// seconds) ends a one-second clip on the frame it is due.
constexpr float kEndSlack = 1e-4f;

// current() and fadingFrom() return references, so their "none" answer needs a string that
// outlives the call.
const std::string kNoClip;

} // namespace

GRIM_REGISTER(Animation) {
    t.field("clips", &Animation::clips, "the clips it can play: name, length in seconds, speed, loop");
    t.field("playAutomatically", &Animation::playAutomatically, "clip started when the object comes to life");
}

// With duplicate names the first clip wins.
int Animation::find(std::string_view name) const {
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == name) return static_cast<int>(i);
    return -1;
}

void Animation::begin(int clip) {
    current_ = clip;
    time_ = 0;
}

bool Animation::play(std::string_view name) {
    int clip = find(name);
    if (clip < 0) return false;
    begin(clip);
    // A direct start also drops any fade under way.
    fadingFrom_ = -1;
    return true;
}

bool Animation::playOn(std::string_view name) {
    if (isPlaying(name)) return true;
    return play(name);
}

bool Animation::crossFade(std::string_view name, float fadeLength) {
    int clip = find(name);
    if (clip < 0) return false;
    // Because of this, asking for the same fade every frame does not restart it.
    if (clip == current_) return true; // already playing: it goes on, there is nothing to fade from
    // A fade length of 0 or less switches at once, which also keeps fadeWeight() from dividing by
    // zero. With nothing playing current_ is -1, so there is no fade either. A fade begun during
    // another starts from the clip being faded in and forgets the older one.
    fadingFrom_ = fadeLength > 0 ? current_ : -1;
    fadeLength_ = fadeLength;
    fadeElapsed_ = 0;
    begin(clip);
    return true;
}

void Animation::stop() {
    current_ = -1;
    fadingFrom_ = -1;
    time_ = 0;
}

// The upper bound matters because clips may have shrunk since the index was set.
bool Animation::isPlaying() const {
    return current_ >= 0 && current_ < static_cast<int>(clips.size());
}

bool Animation::isPlaying(std::string_view name) const {
    return isPlaying() && clips[current_].name == name;
}

const std::string& Animation::current() const {
    return isPlaying() ? clips[current_].name : kNoClip;
}

void Animation::setSpeed(std::string_view name, float speed) {
    if (int clip = find(name); clip >= 0) clips[clip].speed = speed;
}

float Animation::time() const {
    if (!isPlaying()) return 0;
    const Clip& clip = clips[current_];
    // time_ itself is not wrapped: 4 seconds into a 1.5-second loop reads as 1. The length test
    // avoids fmod by zero, which gives NaN.
    return clip.loop && clip.length > 0 ? std::fmod(time_, clip.length) : std::min(time_, clip.length);
}

const std::string& Animation::fadingFrom() const {
    return fadingFrom_ >= 0 && fadingFrom_ < static_cast<int>(clips.size()) ? clips[fadingFrom_].name
                                                                            : kNoClip;
}

float Animation::fadeWeight() const {
    return fadingFrom_ >= 0 ? std::min(1.f, fadeElapsed_ / fadeLength_) : 1.f;
}

void Animation::advance(float dt) {
    if (!enabled() || !isPlaying()) return;
    const Clip& clip = clips[current_];
    time_ += dt * std::max(0.f, clip.speed);
    // The fade counts frame time alone, so the clip's speed does not change how long it lasts.
    if (fadingFrom_ >= 0 && (fadeElapsed_ += dt) >= fadeLength_) fadingFrom_ = -1;
    // A one-second clip stops once time_ reaches about 0.9999. A clip of length 0 that does not
    // loop ends on its first advance.
    if (!clip.loop && time_ + kEndSlack >= clip.length) stop();
}

void Animation::awake() {
    if (playAutomatically.empty() || isPlaying()) return;
    if (!play(playAutomatically))
        scene().log().warn("Animation on " + gameObject().name + ": no clip \"" + playAutomatically +
                           "\" to play automatically");
}

void Animation::onEnable() {
    // The system is remembered so that onDisable() leaves the one joined here; it stays null in a
    // scene without one.
    system_ = scene().system<AnimationSystem>();
    if (system_) system_->add(*this);
}

void Animation::onDisable() {
    if (system_) system_->remove(*this);
    system_ = nullptr;
}

} // namespace grim
