/*
 * Turns a controller's JSON into parameters, states and transitions that refer to each other by
 * index, collecting problems as text instead of stopping at the first. The text form of
 * parseAnimatorController parses the JSON and passes it to the document form, which clears the
 * result and lets a Parser fill it in place. Parameters and states are read before the entry and
 * the transitions, because those resolve names through parameterIndex and stateIndex. Success
 * means that the shared error list did not grow, so a result returned with false may be partly
 * filled.
 */
#include "platform/animation/AnimatorController.h"

#include <climits>
#include <cmath>
#include <set>

#include "platform/Json.h"
#include "platform/ProblemText.h"

namespace grim {
namespace {

// Counts one controller's problems; the closing "too many errors" line comes on top, so a parse
// adds at most 51 lines.
constexpr std::size_t kMaxErrors = 50;
constexpr std::string_view kAnyState = "any";

// The sets hold views of string literals, which live as long as the program. A new key must be
// added here as well as to its reader, or it is reported as unknown.
const std::set<std::string_view> kTopKeys{"parameters", "entry", "states", "transitions"};
const std::set<std::string_view> kStateKeys{"name", "length", "loop"};
const std::set<std::string_view> kTransitionKeys{"from", "to", "conditions", "exitTime"};

// Tries each kind against parameterTypeName, so the words are spelled in one place only. A new
// kind must join this list to be accepted in a file.
std::optional<AnimatorParameterType> parameterTypeFromName(std::string_view name) {
    for (auto t : {AnimatorParameterType::Bool, AnimatorParameterType::Int, AnimatorParameterType::Float,
                   AnimatorParameterType::Trigger})
        if (parameterTypeName(t) == name) return t;
    return std::nullopt;
}

// Serves one parse. It keeps only a view of the label and references to the result and the error
// list, so all three must outlive it.
class Parser {
  public:
    Parser(std::string_view label, AnimatorController& out, std::vector<std::string>& errors)
        : label_(label), out_(out), errors_(errors), before_(errors.size()) {}

    bool parse(const Value& doc) {
        if (!doc.isObject()) {
            error("", "a controller must be an object with \"states\", got " + doc.describe());
            return false;
        }
        for (const auto& [key, value] : doc.asObject())
            if (!kTopKeys.count(key)) error("", "unknown key " + inQuotes(key));
        if (const Value* p = doc.find("parameters")) readParameters(*p);
        readStates(doc.find("states"));
        readEntry(doc.find("entry"));
        if (const Value* t = doc.find("transitions")) readTransitions(*t);
        // The caller's list may already hold problems from elsewhere, so the size is compared with
        // the one at the start, not with 0.
        return errors_.size() == before_;
    }

  private:
    // Builds "label: where: what", or "label: what" when `where` is empty. Past the limit the list
    // stops growing, but it is already longer than before_, so parse still returns false.
    void error(const std::string& where, const std::string& what) {
        if (errors_.size() - before_ >= kMaxErrors) return;
        errors_.push_back(std::string(label_) + ": " + (where.empty() ? "" : where + ": ") + what);
        if (errors_.size() - before_ == kMaxErrors)
            errors_.push_back(std::string(label_) + ": too many errors");
    }

    // The order in which parameters are appended here gives them the indexes that conditions
    // store. One with an empty name or unknown type is left out, so a condition naming it gets an
    // error of its own.
    void readParameters(const Value& v) {
        if (!v.isObject()) {
            error("parameters", "expected an object of name → type, got " + v.describe());
            return;
        }
        for (const auto& [name, type] : v.asObject()) {
            std::string where = "parameters." + inQuotes(name);
            auto t = type.isString() ? parameterTypeFromName(type.asString()) : std::nullopt;
            if (name.empty())
                error(where, "a parameter needs a name");
            else if (!t)
                error(where, "expected \"bool\", \"int\", \"float\" or \"trigger\", got " + type.describe());
            else
                out_.parameters.push_back({name, *t});
        }
    }

    void readStates(const Value* v) {
        // At least one state is required because entry defaults to index 0, which must exist.
        if (!v || !v->isArray() || v->asArray().empty()) {
            error("states",
                  "a controller needs a non-empty \"states\" array, got " + (v ? v->describe() : "none"));
            return;
        }
        const auto& list = v->asArray();
        for (std::size_t i = 0; i < list.size(); ++i)
            readState(list[i], "states[" + std::to_string(i) + "]");
    }

    // Problems with the name drop the state at once, since nothing could refer to it. Later
    // problems are reported together and the state is kept.
    void readState(const Value& v, const std::string& where) {
        if (!v.isObject()) {
            error(where, "expected a state object, got " + v.describe());
            return;
        }
        for (const auto& [key, value] : v.asObject())
            if (!kStateKeys.count(key)) error(where, "unknown key " + inQuotes(key));
        AnimatorState s;
        const Value* name = v.find("name");
        if (!name || !name->isString() || name->asString().empty())
            return error(where, "a state needs a \"name\" text, got " + (name ? name->describe() : "none"));
        s.name = name->asString();
        std::string at = where + " " + inQuotes(s.name);
        // A state of this name could not be told from the keyword in a transition's "from".
        if (s.name == kAnyState) return error(at, "\"any\" is kept for transitions from any state");
        // stateIndex returns the first match, so a second state of the same name could never be
        // reached by name.
        if (out_.stateIndex(s.name) >= 0) return error(at, "a second state of this name");
        if (const Value* length = v.find("length")) {
            // Checked again as the float it is kept as: 1e-50 is above 0 but its float is 0.
            const float seconds = length->isNumber() ? static_cast<float>(length->asNumber()) : 0.f;
            // Two checks with different messages: -1 or a text is not a length at all, while 1e39
            // is a valid number but beyond the largest float, about 3.4e38, and is reported as too
            // long. On either error s.length keeps its default of 1.
            if (!length->isNumber() || !(length->asNumber() > 0))
                error(at, "\"length\" must be a number of seconds above 0, got " + length->describe());
            else if (!(seconds > 0) || !std::isfinite(seconds))
                error(at, "\"length\" is too " + std::string(seconds > 0 ? "long" : "short") +
                              " for a float, got " + length->describe());
            else
                s.length = seconds;
        }
        if (const Value* loop = v.find("loop")) {
            if (!loop->isBool())
                error(at, "\"loop\" must be true or false, got " + loop->describe());
            else
                s.loop = loop->asBool();
        }
        // Kept even with a bad length or loop, so that transitions naming it are not reported as well.
        out_.states.push_back(std::move(s));
    }

    void readEntry(const Value* v) {
        // Without an "entry" the index stays 0, the first state in the file.
        if (!v) return;
        if (!v->isString()) return error("entry", "expected a state name, got " + v->describe());
        int index = out_.stateIndex(v->asString());
        if (index < 0) return error("entry", "no state " + inQuotes(v->asString()));
        out_.entry = index;
    }

    // The index of the state named by `key`; -1 (reported) when there is none, -2 for "any" where allowed.
    int stateOf(const Value& transition, std::string_view key, bool anyAllowed, const std::string& where) {
        const Value* v = transition.find(key);
        if (!v || !v->isString()) {
            error(where, "\"" + std::string(key) + "\" must be a state name" +
                             (anyAllowed ? " or \"any\"" : "") + ", got " + (v ? v->describe() : "none"));
            return -1;
        }
        // Tested before the lookup; readState refuses a state called "any", so -2 has one meaning.
        // For "to" the word goes through the lookup like any other name and is reported as
        // unknown.
        if (anyAllowed && v->asString() == kAnyState) return -2;
        int index = out_.stateIndex(v->asString());
        // Without states every name is unknown; that is reported once, under "states".
        if (index < 0 && !out_.states.empty())
            error(where, std::string(key) + ": no state " + inQuotes(v->asString()));
        return index;
    }

    void readTransitions(const Value& v) {
        if (!v.isArray()) return error("transitions", "expected an array, got " + v.describe());
        const auto& list = v.asArray();
        for (std::size_t i = 0; i < list.size(); ++i)
            readTransition(list[i], "transitions[" + std::to_string(i) + "]");
    }

    // Only labels messages, so it runs before "from" and "to" are checked and puts "?" for one
    // that is missing or not a text.
    static std::string nameOr(const Value& t, std::string_view key) {
        const Value* v = t.find(key);
        return v && v->isString() ? v->asString() : "?";
    }

    // Reads one transition into a local and stores it only if nothing went wrong. `where` is taken
    // by value because the two state names are appended to it, giving for example "transitions[0]
    // (Idle -> Reload)".
    void readTransition(const Value& v, std::string where) {
        if (!v.isObject()) return error(where, "expected a transition object, got " + v.describe());
        where += " (" + nameOr(v, "from") + " -> " + nameOr(v, "to") + ")";
        for (const auto& [key, value] : v.asObject())
            if (!kTransitionKeys.count(key)) error(where, "unknown key " + inQuotes(key));
        // Taken after the unknown-key check, so a stray key does not silence the checks below.
        // Those that ask for missing conditions run only if nothing was reported since: a
        // condition that was written but malformed is not also reported as absent.
        std::size_t errorsBefore = errors_.size();
        int from = stateOf(v, "from", true, where);
        AnimatorTransition t;
        t.to = stateOf(v, "to", false, where);
        if (const Value* c = v.find("conditions")) {
            if (!c->isArray())
                error(where, "\"conditions\" must be an array of conditions, got " + c->describe());
            else
                for (std::size_t i = 0; i < c->asArray().size(); ++i)
                    readCondition(c->asArray()[i], t, where + ": conditions[" + std::to_string(i) + "]");
        }
        if (const Value* e = v.find("exitTime")) {
            if (!e->isNumber() || e->asNumber() < 0)
                error(where, "\"exitTime\" must be a normalised time of 0 or more, got " + e->describe());
            else
                t.exitTime = static_cast<float>(e->asNumber());
        }
        if (from == -2 && t.exitTime) error(where, "a transition from \"any\" has no exit time");
        if (from == -2 && t.conditions.empty() && errors_.size() == errorsBefore)
            error(where, "a transition from \"any\" needs conditions");
        if (from != -2 && !t.exitTime && t.conditions.empty() && errors_.size() == errorsBefore)
            error(where, "a transition needs conditions or an \"exitTime\"");
        // An exit time of 1.5 suits a looping state, whose normalised time passes 1, but a state
        // that holds at 1 would wait for it forever. The test of `from` comes first because -1 and
        // -2 are not indexes.
        if (from >= 0 && t.exitTime && *t.exitTime > 1 && !out_.states[from].loop)
            error(where, "exitTime " + Value(*t.exitTime).describe() + " is never reached: " +
                             inQuotes(out_.states[from].name) + " does not loop and holds at 1");
        // The indexes are tested as well as the error count, because stateOf returns -1 without a
        // report when there are no states. Appending keeps file order within each list, which is
        // the order in which transitions are tried.
        if (errors_.size() != errorsBefore || from == -1 || t.to < 0) return;
        (from == -2 ? out_.fromAnyState : out_.states[from].transitions).push_back(std::move(t));
    }

    // Appends one condition to `t`, or reports an error and appends nothing. The error makes
    // readTransition drop the whole transition, so it is never kept with fewer conditions than the
    // file gave it.
    void readCondition(const Value& v, AnimatorTransition& t, const std::string& where) {
        if (!v.isArray() || v.asArray().empty() || !v.asArray()[0].isString())
            return error(where, "expected [parameter, ...], got " + v.describe());
        const auto& c = v.asArray();
        const std::string& name = c[0].asString();
        int index = out_.parameterIndex(name);
        if (index < 0) return error(where, "no parameter " + inQuotes(name));
        AnimatorCondition cond;
        cond.parameter = index;
        std::string at = where + " " + inQuotes(name);
        // The parameter's declared type, not the shape of the condition, decides which form is
        // accepted.
        switch (out_.parameters[index].type) {
        case AnimatorParameterType::Trigger:
            if (c.size() != 1) return error(at, "a trigger condition is just [name]");
            cond.test = AnimatorCondition::Test::TriggerSet;
            t.usesTrigger = true;
            break;
        case AnimatorParameterType::Bool: {
            // Stays null when the array is not exactly two long. Both flags below are then false,
            // so one message covers a wrong size and a wrong value.
            const Value* b = c.size() == 2 ? &c[1] : nullptr;
            bool isTrue = b && ((b->isBool() && b->asBool()) || (b->isString() && b->asString() == "true"));
            bool isFalse =
                b && ((b->isBool() && !b->asBool()) || (b->isString() && b->asString() == "false"));
            if (!isTrue && !isFalse) return error(at, "a bool condition is [name, true] or [name, false]");
            cond.test = isTrue ? AnimatorCondition::Test::IsTrue : AnimatorCondition::Test::IsFalse;
            break;
        }
        case AnimatorParameterType::Int:
        case AnimatorParameterType::Float: {
            bool isInt = out_.parameters[index].type == AnimatorParameterType::Int;
            const char* form = isInt ? "an int condition is [name, \"==\" | \"!=\" | \">\" | \"<\", integer]"
                                     : "a float condition is [name, \">\" | \"<\", number]";
            if (c.size() != 3 || !c[1].isString() || !c[2].isNumber()) return error(at, form);
            const std::string& op = c[1].asString();
            // "==" and "!=" are taken for ints only; for a float they fall through to the last
            // branch and are reported with the allowed form.
            if (op == ">")
                cond.test = AnimatorCondition::Test::Greater;
            else if (op == "<")
                cond.test = AnimatorCondition::Test::Less;
            else if (isInt && op == "==")
                cond.test = AnimatorCondition::Test::Equal;
            else if (isInt && op == "!=")
                cond.test = AnimatorCondition::Test::NotEqual;
            else
                return error(at, std::string(form) + ", got " + inQuotes(op));
            double n = c[2].asNumber();
            // Refuses 2.5 as fractional and 2147483648 as above INT_MAX; both limits themselves
            // are allowed.
            if (isInt && (n != std::floor(n) || n < INT_MIN || n > INT_MAX))
                return error(at, "compares with an integer, got " + c[2].describe());
            // Float parameters hold floats: compare with the float nearest the threshold, as the game would.
            cond.threshold = isInt ? n : static_cast<double>(static_cast<float>(n));
            break;
        }
        }
        t.conditions.push_back(cond);
    }

    std::string_view label_;
    AnimatorController& out_;
    std::vector<std::string>& errors_;
    std::size_t before_;
};

} // namespace

std::string_view parameterTypeName(AnimatorParameterType type) {
    switch (type) {
    case AnimatorParameterType::Bool:
        return "bool";
    case AnimatorParameterType::Int:
        return "int";
    case AnimatorParameterType::Float:
        return "float";
    case AnimatorParameterType::Trigger:
        return "trigger";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "?";
}

int AnimatorController::parameterIndex(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

// Also used while the states are still being read, when it sees only those before the current one;
// that is how duplicates are found.
int AnimatorController::stateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

bool parseAnimatorController(std::string_view label, const Value& document, AnimatorController& out,
                             std::vector<std::string>& errors) {
    // Clears what an earlier parse left, since the Parser only appends and would otherwise see old
    // states as duplicates.
    out = {};
    return Parser(label, out, errors).parse(document);
}

bool parseAnimatorController(std::string_view label, std::string_view json, AnimatorController& out,
                             std::vector<std::string>& errors) {
    Value doc;
    std::string why;
    // A syntax error adds a single line and returns before `out` is cleared, so `out` keeps its
    // former content.
    if (!parseJson(json, doc, why)) {
        errors.push_back(std::string(label) + ": " + why);
        return false;
    }
    return parseAnimatorController(label, doc, out, errors);
}

} // namespace grim
