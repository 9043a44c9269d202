#pragma once
// A state-machine animator: its controller (content/animators/<id>.json) names parameters (bool, integer,
// float, trigger), states with lengths, and transitions between them with conditions and exit times.
// The game sets parameters and asks which state the first layer is in; the renderer reads the state and
// its normalised time to pose the model. Switching the component off freezes the animation ("animation
// off"); it then neither advances nor changes state.
//
// Animators advance once a frame, after every component's update (the AnimationSystem's frame step), so
// a parameter set in an update takes effect in that frame's advance and a state change is seen by
// updates from the next frame on.
//
// The controller is looked up in the scene's AnimatorLibrary on first use (and again if `controller`
// changes). Without one, or with a broken one (logged once by the library), the animator has no states:
// parameters read as false / 0 and setting them does nothing. A parameter name the controller does not
// declare, or one used as the wrong kind, is ignored the same way, with one log line per name.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace grim {

struct AnimatorController; // the parsed controller, shared by every animator that uses it
struct AnimatorTransition;
enum class AnimatorParameterType;
class AnimationSystem;

class Animator : public Component {
    GRIM_COMPONENT(Animator, Component)
public:
    AssetRef controller; // "animators/zombie": content/animators/zombie.json
    float speed = 1;     // playback rate of every state

    void setBool(std::string_view name, bool value);
    void setInteger(std::string_view name, int value);
    void setFloat(std::string_view name, float value);
    void setTrigger(std::string_view name); // stays set until a transition uses it, or resetTrigger
    void resetTrigger(std::string_view name);
    bool getBool(std::string_view name) const;
    int getInteger(std::string_view name) const;
    float getFloat(std::string_view name) const;

    // The current state of the first layer ("" without a controller).
    const std::string& currentStateName() const;
    bool isInState(std::string_view name) const { return currentStateName() == name; }
    // Time in the current state divided by its length (may pass 1 for looping states, up to the largest
    // float).
    float normalizedTime() const;
    bool hasController() const;

    // Moves the state machine on by dt seconds (AnimationSystem calls it; tests may too): the current
    // state's normalised time grows by dt * speed / length, then at most one transition fires (those from
    // "any" state first, then the current state's, in file order) and its state starts at time 0.
    // Does nothing while the component is switched off.
    void advance(float dt);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    // The controller in use, looked up when `controller` names another one than last time.
    const AnimatorController* bound() const;
    // The parameter's slot, or nullptr (logged once per name) when the controller has no `name` of `type`.
    double* slot(std::string_view name, AnimatorParameterType type);
    const double* slot(std::string_view name, AnimatorParameterType type) const;
    bool ready(const AnimatorTransition& t) const;
    void complain(std::string_view name, std::string_view why) const; // once per parameter and reason

    mutable const AnimatorController* bound_ = nullptr;
    mutable std::string boundId_;
    mutable bool looked_ = false;
    mutable std::vector<double> values_; // per parameter: bools and triggers as 0 / 1
    mutable int state_ = -1;
    mutable float time_ = 0; // normalised
    AnimationSystem* system_ = nullptr;
};

} // namespace grim
