/*
 * Turns the JSON text of an input script into a checked list of entries, then plays that list into
 * the input layer one frame at a time. Reading is all or nothing: the helpers and readEntry throw
 * a Refusal at the first problem, and parse catches it, puts the file and the entry in front and
 * returns no script. Replaying leans on the strictly increasing frame numbers that parse enforces:
 * apply walks the list once with a single cursor, next_, and hands the entry that is due to feed.
 * It therefore has to be called with rising frame numbers.
 */
#include "app/headless/InputScript.h"

#include <array>
#include <cmath>

#include "platform/AtomicFile.h"
#include "platform/Json.h"
#include "platform/ui/UiEvents.h"

namespace grim {

namespace {

// The source the script's named buttons are held under, apart from every on-screen control's.
constexpr int kScriptSource = -1;

// Why a script is refused; the entry it came from is added on the way out.
struct Refusal {
    std::string what;
};
// The throw leaves any depth of reading at once. Only parse catches a Refusal, so whatever may
// refuse has to run inside its try block.
[[noreturn]] void refuse(std::string what) { throw Refusal{std::move(what)}; }

std::string inQuotes(std::string_view s) {
    std::string q(1, '"');
    q.append(s).push_back('"');
    return q;
}

// The text in what names the value in the error message. The result refers into v, so v must
// outlive it; parse keeps the root value alive for the whole read.
const Value::Object& objectOf(const Value& v, const std::string& what) {
    if (!v.isObject()) refuse(what + ": expected an object, got " + v.describe());
    return v.asObject();
}

const Value::Array& arrayOf(const Value& v, const std::string& what) {
    if (!v.isArray()) refuse(what + ": expected an array, got " + v.describe());
    return v.asArray();
}

// An infinite value or a NaN is refused in the same way as a wrong type.
float numberOf(const Value& v, const std::string& what) {
    if (!v.isNumber() || !std::isfinite(v.asNumber())) refuse(what + ": expected a number, got " + v.describe());
    return static_cast<float>(v.asNumber());
}

// Comparing with the floor turns fractions away: 2.5 floors to 2 and is refused, while 3.0 passes
// as 3. A NaN differs from its own floor, so it is refused too.
int wholeNumberOf(const Value& v, const std::string& what, int lowest) {
    // 2^30 = 1073741824 fits an int, so the cast at the end cannot overflow.
    constexpr double kHighest = 1 << 30;
    if (!v.isNumber() || std::floor(v.asNumber()) != v.asNumber() || v.asNumber() < lowest || v.asNumber() > kHighest)
        refuse(what + ": expected a whole number from " + std::to_string(lowest) + ", got " + v.describe());
    return static_cast<int>(v.asNumber());
}

// Members are looked up by name later on, so a misspelt one such as "relase" would simply go
// unnoticed without this check.
void onlyMembers(const Value::Object& o, std::initializer_list<std::string_view> known, const std::string& where) {
    for (const auto& [key, value] : o) {
        bool ok = false;
        for (std::string_view k : known) ok |= key == k;
        if (!ok) refuse(where + "unknown member " + inQuotes(key));
    }
}

// Checks the names against the bindings while reading, so an unknown button stops the script
// before the first frame instead of in the middle of a run. Errors give the place in the list, as
// in hold[1].
std::vector<std::string> buttonNames(const Value& v, const std::string& what, const InputBindings& bindings) {
    std::vector<std::string> names;
    const Value::Array& list = arrayOf(v, what);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string item = what + "[" + std::to_string(i) + "]";
        if (!list[i].isString()) refuse(item + ": expected a button name, got " + list[i].describe());
        if (!bindings.buttons.count(list[i].asString()))
            refuse(item + ": unknown button " + inQuotes(list[i].asString()));
        names.push_back(list[i].asString());
    }
    return names;
}

} // namespace

// ---- key names ------------------------------------------------------------------------------------------

Key InputScript::keyNamed(std::string_view name) {
    // Built on the first call and kept for all later ones.
    static const std::vector<std::pair<std::string, Key>> table = [] {
        std::vector<std::pair<std::string, Key>> t;
        // Counts on the enum values from Key::A on being consecutive: i = 2 pairs "C" with Key::A
        // + 2. The digits and the function keys below need the same of their ranges.
        for (int i = 0; i < 26; ++i)
            t.emplace_back(std::string(1, static_cast<char>('A' + i)), static_cast<Key>(static_cast<int>(Key::A) + i));
        for (int i = 0; i < 10; ++i)
            t.emplace_back("Num" + std::to_string(i), static_cast<Key>(static_cast<int>(Key::Num0) + i));
        const std::array<std::pair<const char*, Key>, 15> named{{
            {"Space", Key::Space}, {"Enter", Key::Enter}, {"Escape", Key::Escape}, {"Tab", Key::Tab},
            {"Backspace", Key::Backspace}, {"LeftShift", Key::LeftShift}, {"RightShift", Key::RightShift},
            {"LeftCtrl", Key::LeftCtrl}, {"RightCtrl", Key::RightCtrl}, {"LeftAlt", Key::LeftAlt},
            {"RightAlt", Key::RightAlt}, {"Up", Key::Up}, {"Down", Key::Down}, {"Left", Key::Left},
            {"Right", Key::Right},
        }};
        for (const auto& [n, k] : named) t.emplace_back(n, k);
        // These names count from one: i = 0 gives "F1" and i = 11 gives "F12".
        for (int i = 0; i < 12; ++i)
            t.emplace_back(std::string(1, 'F').append(std::to_string(i + 1)), static_cast<Key>(static_cast<int>(Key::F1) + i));
        return t;
    }();
    // The match is exact, case included, so "w" finds nothing and gives Key::Unknown.
    for (const auto& [n, k] : table)
        if (n == name) return k;
    return Key::Unknown;
}

// ---- reading --------------------------------------------------------------------------------------------

std::optional<InputScript> InputScript::load(const std::filesystem::path& file, const InputBindings& bindings,
                                             std::string& error) {
    std::string text, why;
    if (!readWholeFile(file, text, &why)) {
        error = why; // names the file already
        return std::nullopt;
    }
    return parse(text, file.string(), bindings, error);
}

std::optional<InputScript> InputScript::parse(std::string_view text, const std::string& fileName,
                                              const InputBindings& bindings, std::string& error) {
    Value root;
    std::string syntax;
    if (!parseJson(text, root, syntax)) {
        error = fileName + ": not JSON: " + syntax;
        return std::nullopt;
    }
    InputScript script;
    // Stays blank while the top level is checked and names the current entry inside the loop, so
    // the handler can tell where the refusal arose.
    std::string where;
    try {
        const Value::Object& top = objectOf(root, "the script");
        onlyMembers(top, {"frames"}, "");
        const Value* frames = root.find("frames");
        if (!frames) refuse("no \"frames\" list");
        const Value::Array& list = arrayOf(*frames, "frames");
        for (std::size_t i = 0; i < list.size(); ++i) {
            where = "frames[" + std::to_string(i) + "]: ";
            Entry entry = readEntry(list[i], bindings);
            // An equal frame is refused as well: after an entry for frame 30, both 30 and 12 are
            // turned down. The first entry has nothing to be compared with.
            if (!script.entries_.empty() && entry.frame <= script.entries_.back().frame)
                refuse("frame " + std::to_string(entry.frame) + " is not later than the entry before it (frame " +
                       std::to_string(script.entries_.back().frame) + "); entries go in increasing frame order");
            script.entries_.push_back(std::move(entry));
        }
    } catch (const Refusal& r) {
        error = fileName + ": " + where + r.what;
        return std::nullopt;
    }
    return script;
}

// Reads one entry and checks all of it before anything is played. Lists that the entry leaves out
// stay empty, and the loops in feed then do nothing for them.
InputScript::Entry InputScript::readEntry(const Value& v, const InputBindings& bindings) {
    const Value::Object& o = objectOf(v, "the entry");
    onlyMembers(o, {"frame", "keys", "hold", "press", "release", "axes", "pointer"}, "");
    Entry e;
    const Value* frame = v.find("frame");
    if (!frame) refuse("no \"frame\" number");
    e.frame = wholeNumberOf(*frame, "frame", 0);

    if (const Value* keys = v.find("keys"))
        for (const auto& [name, down] : objectOf(*keys, "keys")) {
            const Key k = keyNamed(name);
            // keyNamed reports an unknown name only through this value, so it must be tested
            // before the key is stored.
            if (k == Key::Unknown) refuse("keys: unknown key " + inQuotes(name));
            if (!down.isBool()) refuse("keys." + name + ": expected true (down) or false (up), got " + down.describe());
            e.keys.emplace_back(k, down.asBool());
        }
    if (const Value* hold = v.find("hold")) e.hold = buttonNames(*hold, "hold", bindings);
    if (const Value* press = v.find("press")) e.press = buttonNames(*press, "press", bindings);
    if (const Value* release = v.find("release")) e.release = buttonNames(*release, "release", bindings);
    if (const Value* axes = v.find("axes"))
        for (const auto& [name, amount] : objectOf(*axes, "axes")) {
            if (!bindings.axes.count(name)) refuse("axes: unknown axis " + inQuotes(name));
            e.axes.emplace_back(name, numberOf(amount, "axes." + name));
        }
    if (const Value* pointer = v.find("pointer")) {
        const Value::Array& events = arrayOf(*pointer, "pointer");
        for (std::size_t i = 0; i < events.size(); ++i) {
            const std::string what = "pointer[" + std::to_string(i) + "]";
            const Value::Object& p = objectOf(events[i], what);
            onlyMembers(p, {"id", "kind", "x", "y", "button", "wheel", "wheelX"}, what + ": ");
            PointerAction a;
            const Value* id = events[i].find("id");
            const Value* kind = events[i].find("kind");
            const Value* x = events[i].find("x");
            const Value* y = events[i].find("y");
            if (!id || !kind || !x || !y) refuse(what + ": needs \"id\", \"kind\", \"x\" and \"y\"");
            // The mouse's id is the lowest one accepted; touches lie above it.
            a.id = wholeNumberOf(*id, what + ".id", UiEvents::kMouse);
            // A kind that is not a string matches none of the four words and ends in the same
            // refusal as an unknown word.
            const std::string k = kind->isString() ? kind->asString() : std::string();
            if (k == "down") a.kind = PointerKind::Down;
            else if (k == "move") a.kind = PointerKind::Move;
            else if (k == "up") a.kind = PointerKind::Up;
            else if (k == "scroll") a.kind = PointerKind::Scroll;
            else refuse(what + ".kind: expected \"down\", \"move\", \"up\" or \"scroll\", got " + kind->describe());
            // The wheel is read for a scroll only. Sideways steps stay at the default when
            // "wheelX" is left out.
            if (a.kind == PointerKind::Scroll) {
                const Value* wheel = events[i].find("wheel");
                if (!wheel) refuse(what + ": a \"scroll\" needs \"wheel\"");
                a.wheel.y = numberOf(*wheel, what + ".wheel");
                if (const Value* sideways = events[i].find("wheelX")) a.wheel.x = numberOf(*sideways, what + ".wheelX");
            }
            a.position = {numberOf(*x, what + ".x"), numberOf(*y, what + ".y")};
            if (const Value* button = events[i].find("button")) a.button = wholeNumberOf(*button, what + ".button", 0);
            // Without a "button" member the value is still 0, the left button, and passes.
            if (a.button > 2) refuse(what + ".button: expected 0 (left), 1 (right) or 2 (middle), got " + std::to_string(a.button));
            e.pointer.push_back(a);
        }
    }
    return e;
}

// ---- replaying ------------------------------------------------------------------------------------------

void InputScript::apply(int frame, VirtualInput& input, UiEvents* ui) {
    // With entries at frames 0 and 30, the call for 0 feeds the first, the calls for 1 to 29 stop
    // at once, and the call for 30 feeds the second. An entry whose frame has already passed is
    // stepped over, not fed late, so it cannot block those behind it.
    while (next_ < entries_.size() && entries_[next_].frame <= frame) {
        if (entries_[next_].frame == frame) feed(entries_[next_], input, ui);
        ++next_;
    }
}

// The order of these loops is part of the script's meaning: with release before hold, an entry
// naming a button in both would leave it held instead of tapping it.
void InputScript::feed(const Entry& e, VirtualInput& input, UiEvents* ui) {
    for (const auto& [key, down] : e.keys) input.setKey(key, down);
    for (const std::string& name : e.hold) input.setVirtualButton(name, true, kScriptSource);
    // A hold and a let-go before the frame: the frame sees it pressed and held, the next one released.
    for (const std::string& name : e.press) {
        input.setVirtualButton(name, true, kScriptSource);
        input.setVirtualButton(name, false, kScriptSource);
    }
    // Lets go under the same source that hold and press use, so it ends the script's own hold.
    for (const std::string& name : e.release) input.setVirtualButton(name, false, kScriptSource);
    for (const auto& [name, amount] : e.axes) input.addVirtualAxis(name, amount);
    // Keys, buttons and axes are already in by now, so a scene without an interface loses just the
    // pointer events.
    if (!ui) return;
    for (const PointerAction& p : e.pointer) {
        // An id other than the mouse's is a touch, and the input layer is told so before the event
        // itself arrives.
        if (p.id != UiEvents::kMouse) input.setTouchInUse(true);
        switch (p.kind) {
        case PointerKind::Down: ui->pointerDown(p.id, p.position, p.button); break;
        case PointerKind::Move: ui->pointerMove(p.id, p.position); break;
        case PointerKind::Up: ui->pointerUp(p.id, p.position, p.button); break;
        case PointerKind::Scroll: ui->pointerScroll(p.id, p.position, p.wheel); break;
        }
    }
}

} // namespace grim
