/*
 * Reads, checks, writes and fires the calls a widget makes. Loading runs each entry through
 * readCall(), which validates the names and argument against the type registry and leaves the
 * target to be filled in by a deferred callback. Firing looks everything up again by name, because
 * targets can vanish and calls added in code have not passed the loading checks. A failed call is
 * logged and skipped, so the ones after it still run.
 */
#include "platform/ui/WidgetEvent.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace grim {
namespace {

// Follows the base chain, so inherited methods are listed too, and sorts the result so that the
// error text does not depend on the order of the method tables.
std::string methodNames(const TypeInfo& type) {
    std::vector<std::string> names;
    for (const TypeInfo* t = &type; t; t = t->base)
        for (const auto& [name, info] : t->methods) names.push_back(name);
    if (names.empty()) return "it has none";
    std::sort(names.begin(), names.end());
    std::string list = "it has " + names.front();
    for (std::size_t i = 1; i < names.size(); ++i) list += ", " + names[i];
    return list;
}

std::string readCall(const Value& v, WidgetCall& out, RefResolver& r, MethodArg widgetValue) {
    if (!v.isObject()) return "expected a call {\"target\", \"component\", \"method\", \"arg\"}, got " + v.describe();
    // Unknown keys are refused rather than ignored, so a misspelt "args" is reported instead of
    // silently leaving the call without its argument.
    for (const auto& [key, value] : v.asObject())
        if (key != "target" && key != "component" && key != "method" && key != "arg")
            return "unknown key \"" + key + "\" (a call takes target, component, method and arg)";
    for (const char* key : {"target", "component", "method"}) {
        const Value* part = v.find(key);
        if (!part || !part->isString() || part->asString().empty())
            return std::string("\"") + key + "\" must be a text, got " + (part ? part->describe() : std::string("none"));
    }
    out.component = v.find("component")->asString();
    out.method = v.find("method")->asString();
    // A missing "arg" and an explicit null both end up as a null Value, which means no fixed
    // argument.
    out.arg = v.find("arg") ? *v.find("arg") : Value();
    if (auto err = checkWidgetCall(out.component, out.method, out.arg, widgetValue); !err.empty()) return err;
    // The callback writes through this pointer, so the WidgetCall must stay at its address until
    // the reference is resolved.
    ObjectRef* target = &out.target;
    // The result of find() can be dereferenced because checkWidgetCall() has just refused unknown
    // component types.
    r.deferComponent(v.find("target")->asString(), *TypeRegistry::instance().find(out.component),
                     [target](Component* c) { *target = ObjectRef(&c->gameObject()); });
    return {};
}

} // namespace

std::string checkWidgetCall(const std::string& component, const std::string& method, const Value& arg,
                            MethodArg widgetValue) {
    const TypeInfo* type = TypeRegistry::instance().find(component);
    if (!type) return "unknown component type \"" + component + "\"";
    const MethodInfo* m = type->method(method);
    if (!m) return component + " has no button method \"" + method + "\" (" + methodNames(*type) + ")";
    std::string name = component + "." + method;
    if (m->arg == MethodArg::None) {
        if (!arg.isNull()) return name + " takes no argument, got " + arg.describe();
    } else if (arg.isNull()) {
        // Without a fixed argument the widget's own value has to be of exactly the method's kind:
        // a slider passes a float, so a float method is accepted, while a bool method needs an
        // "arg".
        if (widgetValue != m->arg)
            return name + " needs an \"arg\": " + methodArgName(m->arg) +
                   (widgetValue == MethodArg::None ? std::string() : " (the widget passes " + methodArgName(widgetValue) + ")");
    } else if (!methodArgMatches(m->arg, arg)) {
        const bool tooLarge = m->arg == MethodArg::Float && arg.isNumber(); // 1e39 is no float
        return name + " takes " + (tooLarge ? "a finite number" : methodArgName(m->arg)) + ", got " + arg.describe();
    }
    return {};
}

void WidgetCallList::add(GameObject& target, std::string component, std::string method, Value arg) {
    calls.push_back({ObjectRef(target), std::move(component), std::move(method), std::move(arg)});
}

void WidgetCallList::invoke(const Component& owner, std::string_view event, const Value& widgetValue) const {
    auto complain = [&](const WidgetCall& call, const std::string& why) {
        owner.logOnce(LogLevel::Warning, owner.gameObject().path() + ": " + owner.type().name + "." +
                                             std::string(event) + ": " + call.component + "." + call.method + ": " + why);
    };
    // A call may change this list (a method that rewires the button): walk a copy.
    const std::vector<WidgetCall> snapshot = calls;
    for (const WidgetCall& call : snapshot) {
        GameObject* target = call.target.get();
        if (!target) {
            complain(call, "the target object is gone");
            continue;
        }
        const TypeInfo* type = TypeRegistry::instance().find(call.component);
        Component* c = type ? target->getComponent(*type) : nullptr;
        if (!c) {
            complain(call, "\"" + target->path() + "\" has no " + call.component);
            continue;
        }
        const MethodInfo* m = c->type().method(call.method);
        if (!m) {
            complain(call, "no such button method");
            continue;
        }
        // A fixed argument wins over the widget's value: with "arg" 3 a slider at 0.5 still passes
        // 3.
        const Value& arg = call.arg.isNull() ? widgetValue : call.arg;
        // Checked again here because a call made with add() was never compared with the method's
        // signature.
        if (m->arg != MethodArg::None && !methodArgMatches(m->arg, arg)) {
            complain(call, "takes " + methodArgName(m->arg) + ", got " + arg.describe());
            continue;
        }
        m->call(*c, arg);
    }
}

namespace detail {

std::string readWidgetCalls(const Value& v, WidgetCallList& out, RefResolver& r, MethodArg widgetValue) {
    if (!v.isArray()) return "expected " + FieldCodec<ClickEvent>::expected() + ", got " + v.describe();
    const auto& a = v.asArray();
    // The list gets its full size before any entry is read. Growing it one by one could move the
    // elements and leave the deferred target pointers dangling. On a bad entry reading stops, with
    // the later entries still blank.
    out.calls.assign(a.size(), WidgetCall{});
    for (std::size_t i = 0; i < a.size(); ++i)
        if (auto err = readCall(a[i], out.calls[i], r, widgetValue); !err.empty())
            return "[" + std::to_string(i) + "]: " + err;
    return {};
}

Value writeWidgetCalls(const WidgetCallList& list) {
    Value::Array a;
    for (const WidgetCall& call : list.calls) {
        Value::Object o{{"target", refPathValue(call.target.anchor(), false)},
                        {"component", call.component},
                        {"method", call.method}};
        // A null argument is left out, which reads back as the same null.
        if (!call.arg.isNull()) o["arg"] = call.arg;
        a.push_back(std::move(o));
    }
    return a;
}

// Only the target refers to an object; the component and method are names and hold for a clone
// unchanged.
void remapWidgetCalls(WidgetCallList& list, const CloneMap& map) {
    for (WidgetCall& call : list.calls) FieldCodec<ObjectRef>::remap(call.target, map);
}

} // namespace detail
} // namespace grim
