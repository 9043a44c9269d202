#pragma once
// What an interface widget calls when it fires (a button's onClick, a slider's onValueChanged): a list of
// button methods by name on components of target objects, wired in level data:
//   "onClick": [{"target": "Canvas/Panel", "component": "ShopScript", "method": "Buy", "arg": 3}]
// A method takes no argument or one int, float, text or bool (registered with t.method). "arg" gives a
// fixed argument; without one, a method that takes the widget's own value (a slider's float, a toggle's
// bool) gets that. Everything that can be checked is checked when the level loads: the component type,
// the method, the argument and that the target object has such a component.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Reflection.h"

namespace grim {

struct WidgetCall {
    ObjectRef target;
    std::string component; // type name of the component on the target
    std::string method;    // its button method
    Value arg;             // the fixed argument; null for none
};

// Empty when the call can be made by a widget that passes on `widgetValue` (MethodArg::None: nothing),
// else what is wrong.
std::string checkWidgetCall(const std::string& component, const std::string& method, const Value& arg,
                            MethodArg widgetValue);

// The calls of one widget event; `Passes` is the kind of value the widget hands on.
class WidgetCallList {
public:
    std::vector<WidgetCall> calls;

    void add(GameObject& target, std::string component, std::string method, Value arg = {});
    bool empty() const { return calls.empty(); }
    // Makes every call in order. Problems found only now (a target removed since, a call built in code
    // that does not fit) are logged with `owner`'s path and `event`'s name and that call is skipped.
    void invoke(const Component& owner, std::string_view event, const Value& widgetValue = {}) const;
};

template <MethodArg Passes>
class WidgetEvent : public WidgetCallList {};

using ClickEvent = WidgetEvent<MethodArg::None>;  // buttons
using FloatEvent = WidgetEvent<MethodArg::Float>; // sliders, scroll bars
using BoolEvent = WidgetEvent<MethodArg::Bool>;   // toggles

namespace detail {
std::string readWidgetCalls(const Value& v, WidgetCallList& out, RefResolver& r, MethodArg widgetValue);
Value writeWidgetCalls(const WidgetCallList& list);
void remapWidgetCalls(WidgetCallList& list, const CloneMap& map);
} // namespace detail

template <MethodArg Passes>
struct FieldCodec<WidgetEvent<Passes>> {
    static std::string expected() {
        return "an array of calls {\"target\": object path, \"component\": type, \"method\": name, \"arg\": optional}";
    }
    static std::string read(const Value& v, WidgetEvent<Passes>& out, RefResolver& r) {
        return detail::readWidgetCalls(v, out, r, Passes);
    }
    static Value write(const WidgetEvent<Passes>& e) { return detail::writeWidgetCalls(e); }
    static void remap(WidgetEvent<Passes>& e, const CloneMap& map) { detail::remapWidgetCalls(e, map); }
};

} // namespace grim
