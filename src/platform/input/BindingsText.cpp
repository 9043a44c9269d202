/*
 * Turns a binding table into JSON text and back. Writing goes through buttonText and axisText,
 * either for the whole table or for the entries that differ from the defaults. Reading goes
 * through readOnto, which lays the text over a copy of a base table; a reader that meets something
 * wrong throws a Refusal, which ends there as an error message. playerBindings then settles
 * conflicts by taking the inputs of the entries the text gave from the entries it did not.
 */
#include "platform/input/BindingsText.h"

#include <set>

#include <nlohmann/json.hpp>

#include "platform/input/KeyNames.h"
#include "platform/input/Rebinding.h"

namespace grim {
namespace {

using nlohmann::json;

// Why a text is refused; readers throw it and bindingsFromText turns it into the error.
struct Refusal {
    std::string what;
};
[[noreturn]] void refuse(std::string what) {
    throw Refusal{std::move(what)};
}

std::string inQuotes(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

template <class E> json namesOf(const std::vector<E>& list) {
    json out = json::array();
    for (E e : list)
        out.push_back(std::string(nameOf(e)));
    return out;
}

// `where` is the path shown in the error, such as buttons.Jump.keys. Order is kept and repeats are
// dropped, so ["A", "B", "A"] reads as A, B. For keys, "Unknown" is refused as well, because
// named() does not return it.
template <class E> std::vector<E> readNames(const json& v, const std::string& where, const char* what) {
    if (!v.is_array()) refuse(where + ": expected a list of " + what + " names");
    std::vector<E> out;
    for (const json& item : v) {
        if (!item.is_string()) refuse(where + ": expected a list of " + what + " names, got " + item.dump());
        std::optional<E> e = named<E>(item.get<std::string>());
        if (!e) refuse(where + ": " + inQuotes(item.get<std::string>()) + " is no " + what);
        if (std::find(out.begin(), out.end(), *e) == out.end()) out.push_back(*e);
    }
    return out;
}

// Triggers share their enumeration with the sticks, so "LeftX" passes readNames as a controller
// axis and has to be turned away here.
std::vector<PadAxis> readTriggers(const json& v, const std::string& where) {
    std::vector<PadAxis> out = readNames<PadAxis>(v, where, "controller axis");
    for (PadAxis a : out)
        if (a != PadAxis::LeftTrigger && a != PadAxis::RightTrigger)
            refuse(where + ": " + inQuotes(nameOf(a)) + " is no trigger");
    return out;
}

void onlyMembers(const json& o, std::initializer_list<const char*> known, const std::string& where) {
    // Checked before the loop because items() also walks arrays, with the indexes as keys.
    if (!o.is_object()) refuse(where + ": expected an object");
    for (const auto& [key, value] : o.items()) {
        bool ok = false;
        for (const char* k : known)
            ok |= key == k;
        if (!ok) refuse(where + ": unknown member " + inQuotes(key));
    }
}

json buttonText(const InputBindings::Button& b) {
    return {{"keys", namesOf(b.keys)},
            {"mouse", namesOf(b.mouse)},
            {"pad", namesOf(b.pad)},
            {"triggers", namesOf(b.padTriggers)}};
}
json axisText(const InputBindings::Axis& a) {
    return {{"positive", namesOf(a.positive)}, {"negative", namesOf(a.negative)}};
}

// Compares just what the text can carry: a change to an axis's stick or mouse part does not count
// as a difference. The order of keys does count, so D, Right differs from Right, D.
bool sameKeys(const InputBindings::Axis& a, const InputBindings::Axis& b) {
    return a.positive == b.positive && a.negative == b.negative;
}
bool same(const InputBindings::Button& a, const InputBindings::Button& b) {
    return a.keys == b.keys && a.mouse == b.mouse && a.pad == b.pad && a.padTriggers == b.padTriggers;
}

// The entries a text gave, by kind.
struct Given {
    std::set<std::string> buttons, axes;
};

// Reads the text onto `out` and says which entries it gave.
Given read(std::string_view text, InputBindings& out) {
    // The false turns off parse exceptions; bad text comes back as a discarded value, which is
    // tested next.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) refuse("not JSON");
    onlyMembers(doc, {"buttons", "axes"}, "the bindings");
    Given given;
    // Must come before the value() calls: they return whatever the member holds, and the default
    // applies just when the member is absent.
    for (const char* part : {"buttons", "axes"})
        if (doc.contains(part) && !doc[part].is_object()) refuse(std::string(part) + ": expected an object");
    const json buttons = doc.value("buttons", json::object()), axes = doc.value("axes", json::object());
    for (const auto& [name, entry] : buttons.items()) {
        const std::string where = "buttons." + name;
        // Looked up with find, since indexing the map would add an entry for a misspelt name.
        auto it = out.buttons.find(name);
        if (it == out.buttons.end()) refuse(where + ": there is no button " + inQuotes(name));
        onlyMembers(entry, {"keys", "mouse", "pad", "triggers"}, where);
        InputBindings::Button& b = it->second;
        // A list that is present replaces the old one whole, so "keys": [] leaves the button
        // without keys, while a missing "keys" leaves them as they were.
        if (entry.contains("keys")) b.keys = readNames<Key>(entry["keys"], where + ".keys", "key");
        if (entry.contains("mouse"))
            b.mouse = readNames<MouseButton>(entry["mouse"], where + ".mouse", "mouse button");
        if (entry.contains("pad"))
            b.pad = readNames<PadButton>(entry["pad"], where + ".pad", "controller button");
        if (entry.contains("triggers")) b.padTriggers = readTriggers(entry["triggers"], where + ".triggers");
        // Counts as given even when the entry is {}; playerBindings then treats the button's base
        // inputs as the player's choice.
        given.buttons.insert(name);
    }
    for (const auto& [name, entry] : axes.items()) {
        const std::string where = "axes." + name;
        auto it = out.axes.find(name);
        if (it == out.axes.end()) refuse(where + ": there is no axis " + inQuotes(name));
        onlyMembers(entry, {"positive", "negative"}, where);
        if (entry.contains("positive"))
            it->second.positive = readNames<Key>(entry["positive"], where + ".positive", "key");
        if (entry.contains("negative"))
            it->second.negative = readNames<Key>(entry["negative"], where + ".negative", "key");
        given.axes.insert(name);
    }
    return given;
}

std::optional<InputBindings> readOnto(std::string_view text, const InputBindings& base, std::string& error,
                                      Given* given) {
    // The readers write into this copy as they go, so a refusal halfway through leaves nothing
    // half applied. `error` is written on failure alone, and `given` on success alone.
    InputBindings out = base;
    try {
        Given g = read(text, out);
        if (given) *given = std::move(g);
    } catch (const Refusal& r) {
        error = "key bindings refused: " + r.what;
        return std::nullopt;
    } catch (const json::exception& e) {
        error = std::string("key bindings refused: ") + e.what();
        return std::nullopt;
    }
    return out;
}

} // namespace

std::string bindingsToText(const InputBindings& bindings) {
    json buttons = json::object(), axes = json::object();
    for (const auto& [name, b] : bindings.buttons)
        buttons[name] = buttonText(b);
    for (const auto& [name, a] : bindings.axes)
        axes[name] = axisText(a);
    return json{{"buttons", buttons}, {"axes", axes}}.dump();
}

std::optional<InputBindings> bindingsFromText(std::string_view text, const InputBindings& base,
                                              std::string& error) {
    return readOnto(text, base, error, nullptr);
}

// Walks the entries of `bindings`, so one found just in `defaults` leaves no trace. If Jump moves
// from Space to J, the text holds Jump alone, but with its mouse, pad and trigger lists too.
std::string bindingsDifference(const InputBindings& bindings, const InputBindings& defaults) {
    json buttons = json::object(), axes = json::object();
    for (const auto& [name, b] : bindings.buttons) {
        auto d = defaults.buttons.find(name);
        if (d == defaults.buttons.end() || !same(b, d->second)) buttons[name] = buttonText(b);
    }
    for (const auto& [name, a] : bindings.axes) {
        auto d = defaults.axes.find(name);
        if (d == defaults.axes.end() || !sameKeys(a, d->second)) axes[name] = axisText(a);
    }
    if (buttons.empty() && axes.empty()) return {};
    json out = json::object();
    if (!buttons.empty()) out["buttons"] = buttons;
    if (!axes.empty()) out["axes"] = axes;
    return out.dump();
}

std::optional<InputBindings> playerBindings(std::string_view difference, const InputBindings& defaults,
                                            std::string& error) {
    Given given;
    std::optional<InputBindings> out = readOnto(difference, defaults, error, &given);
    if (!out) return out;
    // An axis is chosen as a whole: text that gives one side protects the other side's keys as
    // well.
    auto chosen = [&](const BindingSlot& s) {
        return s.part == BindingSlot::Part::Button ? given.buttons.count(s.name) > 0
                                                   : given.axes.count(s.name) > 0;
    };
    // Whatever the player's entries use, the entries left at their defaults give up.
    const InputBindings mine = *out;
    // Slots and inputs are read from the snapshot while the takes edit *out, so no list changes
    // under the loop that walks it.
    for (const BindingSlot& slot : slotsOf(mine)) {
        if (!chosen(slot)) continue;
        // If the player put Jump on E and Vzat has E by default, Vzat loses E. Two entries that
        // the player gave may share a key, and both keep it.
        for (Key k : keysOf(mine, slot))
            takeKey(*out, k, chosen);
        // The sides of an axis hold keys and nothing else that could be taken; the rest concerns
        // buttons.
        if (slot.part != BindingSlot::Part::Button) continue;
        const InputBindings::Button& b = mine.buttons.at(slot.name);
        for (PadButton p : b.pad)
            takePad(*out, {HeardInput::Kind::PadButton, Key::Unknown, p}, chosen);
        for (PadAxis t : b.padTriggers)
            takePad(*out, {HeardInput::Kind::PadTrigger, Key::Unknown, PadButton::Count, t}, chosen);
    }
    return out;
}

} // namespace grim
