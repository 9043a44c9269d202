#pragma once
// An animator controller: the state machine an Animator runs, read from content/animators/<name>.json
// (asset id "animators/<name>"). One parsed controller is shared by every animator that names it.
//
//   { "parameters": { "reloading": "bool", "State": "int", "Speed": "float", "HIT": "trigger" },
//     "entry": "Idle",
//     "states": [ { "name": "Idle", "length": 1.0, "loop": true },
//                 { "name": "Reload", "length": 1.2 },
//                 { "name": "Hit", "length": 0.4 } ],
//     "transitions": [
//       { "from": "Idle", "to": "Reload", "conditions": [["reloading", true]] },
//       { "from": "Reload", "to": "Idle", "exitTime": 1.0, "conditions": [["reloading", "false"]] },
//       { "from": "any", "to": "Hit", "conditions": [["HIT"]] },
//       { "from": "Idle", "to": "Run", "conditions": [["Speed", ">", 2.5], ["State", "==", 2]] } ] }
//
// parameters   name → "bool", "int", "float" or "trigger"; every one starts at false / 0.
// states       at least one; "name" (unique, not "any"), "length" in seconds at speed 1 (above 0 as
//              a float, default 1), "loop" (default false). A state that does not loop holds at its end.
// entry        the state an animator starts in (default: the first state).
// transitions  tried in file order; "from" is a state or "any" (tried from whatever state plays),
//              "to" a state. A transition fires when all its conditions hold and, with "exitTime", once
//              the state's normalised time (time in it / its length) has reached that value. It needs
//              conditions or an exit time; one from "any" needs conditions and has no exit time.
//              An "any" transition does not re-enter the state that plays unless it waits on a trigger
//              (a trigger is an event: a second hit restarts the hit; a held bool must not restart the
//              state every frame).
// conditions   [bool, true | false]  (also "true" / "false")
//              [int, "==" | "!=" | ">" | "<", integer]
//              [float, ">" | "<", number]
//              [trigger]             holds while the trigger is set; the transition that fires on it
//                                    clears it
// Unknown keys are errors; each problem is reported as "<file>: <where>: <what>".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Value.h"

namespace grim {

enum class AnimatorParameterType { Bool, Int, Float, Trigger };

struct AnimatorCondition {
    enum class Test { IsTrue, IsFalse, Equal, NotEqual, Greater, Less, TriggerSet };
    int parameter = 0; // index into AnimatorController::parameters
    Test test = Test::IsTrue;
    double threshold = 0; // for the comparisons; exact for every int
};

struct AnimatorTransition {
    int to = 0; // index into AnimatorController::states
    std::vector<AnimatorCondition> conditions;
    std::optional<float> exitTime; // normalised
    bool usesTrigger = false;      // a condition waits on a trigger
};

struct AnimatorState {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<AnimatorTransition> transitions; // the ones leaving this state, in file order
};

struct AnimatorController {
    struct Parameter {
        std::string name;
        AnimatorParameterType type;
    };
    std::vector<Parameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> fromAnyState; // in file order
    int entry = 0;

    // -1 when there is none of that name.
    int parameterIndex(std::string_view name) const;
    int stateIndex(std::string_view name) const;
};

// Reads a controller from its JSON document; false with every problem in `errors`, each starting with
// `label` (the file, "animators/zombie.json").
bool parseAnimatorController(std::string_view label, const Value& document, AnimatorController& out,
                             std::vector<std::string>& errors);
// The same from JSON text.
bool parseAnimatorController(std::string_view label, std::string_view json, AnimatorController& out,
                             std::vector<std::string>& errors);

// "bool", "int", "float", "trigger".
std::string_view parameterTypeName(AnimatorParameterType type);

} // namespace grim
