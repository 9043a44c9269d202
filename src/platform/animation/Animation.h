#pragma once
// The simple clip player: named clips with lengths and speeds, one playing at a time, with cross-fades.
// "Is playing" follows the clip's length and speed, so the game can ask it headless. Advanced by the
// AnimationSystem's frame step like the Animator.
//
// A clip plays from time 0 at its speed (negative speeds count as 0); one that does not loop stops when
// its time reaches its length, so after length / speed seconds of advances. Switching the component off
// freezes it where it is, as with the Animator.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace grim {

class AnimationSystem;

class Animation : public Component {
    GRIM_COMPONENT(Animation, Component)
public:
    struct Clip {
        std::string name;
        float length = 1; // seconds at speed 1
        float speed = 1;
        bool loop = false;
    };
    std::vector<Clip> clips;
    std::string playAutomatically; // clip started when the object comes to life ("" for none)

    // Starts the clip from its beginning; false when there is no clip of that name.
    bool play(std::string_view name);
    // Starts the clip unless it already plays, when it goes on where it is (a walk asked for every frame
    // would otherwise stand on its first pose); false when there is no clip of that name.
    bool playOn(std::string_view name);
    // Fades from what plays into the clip over fadeLength seconds; false when there is no such clip.
    bool crossFade(std::string_view name, float fadeLength = 0.3f);
    void stop();
    bool isPlaying() const;
    bool isPlaying(std::string_view name) const;
    // The clip that plays (the one faded into during a fade); "" when none.
    const std::string& current() const;
    void setSpeed(std::string_view name, float speed);

    // Seconds into the current clip, wrapped for a looping one (the renderer poses from it).
    float time() const;
    // During a cross-fade, the clip faded out of and how far the fade has come (0 to 1); "" and 1 otherwise.
    const std::string& fadingFrom() const;
    float fadeWeight() const;

    void advance(float dt);

protected:
    void awake() override; // starts playAutomatically unless something already plays
    void onEnable() override;
    void onDisable() override;

private:
    int find(std::string_view name) const;
    void begin(int clip);

    int current_ = -1; // index into clips, -1 when nothing plays
    float time_ = 0;   // clip time of the current clip
    int fadingFrom_ = -1;
    float fadeLength_ = 0, fadeElapsed_ = 0;
    AnimationSystem* system_ = nullptr;
};

} // namespace grim
