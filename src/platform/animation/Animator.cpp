/*
 * Runs a state machine described by a controller, keeping the current state, its normalised time
 * and one number per parameter. Parameter access and advance() go through bound(), which looks the
 * controller up on first use and again when its id changes. Setters only store values; the next
 * advance() moves the clock and then takes at most one transition, trying those from any state
 * before the state's own.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/Scene.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorLibrary.h"

namespace grim {
namespace {

// Normalised time summed from float frame times lands a hair short of an exit time (sixty frames of
// 1/60 s in a one-second state); this much slack lets the transition fire on the frame it is due.
constexpr float kExitTimeSlack = 1e-4f;

// Gives currentStateName() something lasting to refer to when there is no controller.
const std::string kNoState;

} // namespace

GRIM_REGISTER(Animator) {
    t.field("controller", &Animator::controller,
            "its state machine: \"animators/zombie\" is content/animators/zombie.json");
    t.field("speed", &Animator::speed, "playback rate of every state; 0 holds the pose");
}

// Const callers may trigger the binding too. looked_ tells "never looked" from an empty id, and a
// failed lookup is remembered as well, so it is not repeated until the id changes. Binding anew
// discards parameter values, state and time.
const AnimatorController* Animator::bound() const {
    if (looked_ && boundId_ == controller.id) return bound_;
    looked_ = true;
    boundId_ = controller.id;
    bound_ = controller.empty() ? nullptr : services().animators->get(controller.id, scene().log());
    // Every parameter starts at 0, which reads as false for a bool and as not set for a trigger.
    values_.assign(bound_ ? bound_->parameters.size() : 0, 0.0);
    state_ = bound_ ? bound_->entry : -1;
    time_ = 0;
    return bound_;
}

bool Animator::hasController() const {
    return bound() != nullptr;
}

void Animator::complain(std::string_view name, std::string_view why) const {
    logOnce(LogLevel::Warning, "Animator on " + gameObject().name + ": parameter \"" + std::string(name) + "\" " +
                                   std::string(why) + " (" + controller.id + "); ignored");
}

// The one gate for typed parameter access. Without a controller it returns null silently; an
// unknown name or a wrong type also warns. Setters then do nothing and getters give false or 0.
// The pointer leads into values_, so it must not be kept past a rebinding.
const double* Animator::slot(std::string_view name, AnimatorParameterType type) const {
    const AnimatorController* c = bound();
    if (!c) return nullptr;
    int i = c->parameterIndex(name);
    if (i < 0) {
        complain(name, "is not in the controller");
        return nullptr;
    }
    if (c->parameters[i].type != type) {
        complain(name, "is a " + std::string(parameterTypeName(c->parameters[i].type)) + ", used as a " +
                               std::string(parameterTypeName(type)));
        return nullptr;
    }
    return &values_[i];
}

double* Animator::slot(std::string_view name, AnimatorParameterType type) {
    // Reuses the const lookup; the cast gives back the write access this non-const object already
    // has.
    return const_cast<double*>(std::as_const(*this).slot(name, type));
}

void Animator::setBool(std::string_view name, bool value) {
    if (double* v = slot(name, AnimatorParameterType::Bool)) *v = value;
}
void Animator::setInteger(std::string_view name, int value) {
    if (double* v = slot(name, AnimatorParameterType::Int)) *v = value;
}
void Animator::setFloat(std::string_view name, float value) {
    if (double* v = slot(name, AnimatorParameterType::Float)) *v = value;
}
void Animator::setTrigger(std::string_view name) {
    // Stays set until a fired transition that tests it clears it, or resetTrigger() does.
    if (double* v = slot(name, AnimatorParameterType::Trigger)) *v = 1;
}
void Animator::resetTrigger(std::string_view name) {
    if (double* v = slot(name, AnimatorParameterType::Trigger)) *v = 0;
}
bool Animator::getBool(std::string_view name) const {
    const double* v = slot(name, AnimatorParameterType::Bool);
    return v && *v != 0;
}
int Animator::getInteger(std::string_view name) const {
    const double* v = slot(name, AnimatorParameterType::Int);
    return v ? static_cast<int>(*v) : 0;
}
float Animator::getFloat(std::string_view name) const {
    const double* v = slot(name, AnimatorParameterType::Float);
    return v ? static_cast<float>(*v) : 0.f;
}

const std::string& Animator::currentStateName() const {
    const AnimatorController* c = bound();
    return c ? c->states[state_].name : kNoState;
}

float Animator::normalizedTime() const {
    return bound() ? time_ : 0.f;
}

// All conditions must hold; with no conditions and no exit time the transition is ready at once.
// Reads values_ directly, so bound() must have run first, as it has in advance().
bool Animator::ready(const AnimatorTransition& t) const {
    // Exit times are in normalised time: 0.5 in a two-second state at speed 1 is met from about
    // 0.9998 seconds on. Looping time is not wrapped, so it stays met in later rounds.
    if (t.exitTime && time_ + kExitTimeSlack < *t.exitTime) return false;
    for (const AnimatorCondition& c : t.conditions) {
        double v = values_[c.parameter];
        bool holds = false;
        switch (c.test) {
        case AnimatorCondition::Test::IsTrue:
        case AnimatorCondition::Test::TriggerSet:
            holds = v != 0;
            break;
        case AnimatorCondition::Test::IsFalse:
            holds = v == 0;
            break;
        case AnimatorCondition::Test::Equal:
            holds = v == c.threshold;
            break;
        case AnimatorCondition::Test::NotEqual:
            holds = v != c.threshold;
            break;
        case AnimatorCondition::Test::Greater:
            holds = v > c.threshold;
            break;
        case AnimatorCondition::Test::Less:
            holds = v < c.threshold;
            break;
        }
        if (!holds) return false;
    }
    return true;
}

void Animator::advance(float dt) {
    if (!enabled()) return;
    const AnimatorController* c = bound();
    if (!c) return;
    const AnimatorState& state = c->states[state_];
    // A very short state at a high speed can step past the largest float: the clock stops there instead
    // of turning infinite (or, from infinity less infinity, not a number) for whatever poses from it.
    const float next = time_ + dt * speed / state.length;
    // Time is in state lengths: 0.1 seconds at speed 2 in a 0.5-second state adds 0.4. A negative
    // speed runs back to 0 and stays there; a NaN fails the comparison and also becomes 0.
    time_ = next > 0 ? std::min(next, std::numeric_limits<float>::max()) : 0.f;
    // A state that does not loop holds at its end, while a looping one counts on: 2.25 is a
    // quarter into the third round.
    if (!state.loop) time_ = std::min(time_, 1.f);

    const AnimatorTransition* fired = nullptr;
    // A transition into the current state is skipped unless it uses a trigger. A bool left true
    // would otherwise restart the state every frame, whereas a trigger is used up by firing. The
    // first ready one in list order wins.
    for (const AnimatorTransition& t : c->fromAnyState)
        if ((t.to != state_ || t.usesTrigger) && ready(t)) {
            fired = &t;
            break;
        }
    if (!fired)
        for (const AnimatorTransition& t : state.transitions)
            if (ready(t)) {
                fired = &t;
                break;
            }
    if (!fired) return;
    // Clears just the triggers the fired transition tested; others stay set for a later one.
    for (const AnimatorCondition& cond : fired->conditions)
        if (cond.test == AnimatorCondition::Test::TriggerSet) values_[cond.parameter] = 0;
    state_ = fired->to;
    // Time left over past the exit point is dropped, and the new state's own transitions wait for
    // the next advance().
    time_ = 0;
}

void Animator::onEnable() {
    system_ = scene().system<AnimationSystem>();
    if (system_) system_->add(*this);
}

void Animator::onDisable() {
    // Leaves the system joined in onEnable(). State, time and parameters are kept, so switching on
    // again resumes from there.
    if (system_) system_->remove(*this);
    system_ = nullptr;
}

} // namespace grim
