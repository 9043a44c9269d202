#pragma once
// A script of input that a headless run replays frame by frame, through the same input layer and
// interface events that a player's keyboard, mouse and touches feed (grimlight --headless --input FILE).
//
// The file is JSON:
//   {"frames": [
//     {"frame": 0,  "keys": {"W": true}},
//     {"frame": 30, "hold": ["Fire1"], "axes": {"Mouse X": 2.5}},
//     {"frame": 45, "release": ["Fire1"], "press": ["Reload"]},
//     {"frame": 60, "keys": {"W": false}, "pointer": [{"id": 0, "kind": "down", "x": 180, "y": 180}]},
//     {"frame": 61, "pointer": [{"id": 0, "kind": "up", "x": 180, "y": 180}]}
//   ]}
//
// An entry acts just before the frame of its number: 0 is the run's first frame, and frames are counted
// over the whole run, across scene changes. Entries come in increasing frame order, one per frame at most.
// Every member but "frame" may be left out:
//   keys     key name → down (true) or up (false); a key stays as set. Names as in the Key table:
//            "A".."Z", "Num0".."Num9", "Space", "Enter", "Escape", "Tab", "Backspace", "LeftShift",
//            "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt", "Up", "Down", "Left", "Right",
//            "F1".."F12"
//   hold     named buttons ("Fire1", "Jump", ...) held from this frame on, until released
//   press    named buttons tapped: pressed, and held for this frame only
//   release  named buttons let go
//   axes     axis name → an amount added to the axis for this frame only ("Mouse X"/"Mouse Y" in look
//            units, which the look sensitivity turns into degrees; "Horizontal"/"Vertical" within -1..1)
//   pointer  interface pointer events, in order: "id" (-1 the mouse, 0 and up touches), "kind" ("down",
//            "move", "up" or "scroll"), "x" and "y" in screen pixels from the bottom-left corner, and an
//            optional "button" (0 left, 1 right, 2 middle); a "scroll" turns the wheel by "wheel" steps
//            (above 0 away from the player) and "wheelX" steps sideways (optional)
// Within an entry, keys come first, then hold, press and release (so an entry that both holds and
// releases a button taps it), then axes, then pointer events. Button and axis names must be ones the
// input bindings know; anything else in the file (an unknown member, name or kind, a wrong type, frames
// out of order) refuses the whole script with the file, the entry and what is wrong.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Math.h"
#include "platform/Value.h"
#include "platform/input/VirtualInput.h"

namespace grim {

class UiEvents;

class InputScript {
public:
    // The script in `text` (read from `fileName`, which errors name), or nothing with the reason in
    // `error`: "moves.json: frames[2]: keys: unknown key \"Q1\"".
    static std::optional<InputScript> parse(std::string_view text, const std::string& fileName,
                                            const InputBindings& bindings, std::string& error);
    // The same from a file; a file that cannot be read is refused the same way.
    static std::optional<InputScript> load(const std::filesystem::path& file, const InputBindings& bindings,
                                           std::string& error);

    // Feeds what the script does before frame `frame`; called for every frame of the run, in order.
    // Pointer events go to `ui` (dropped when the scene has none).
    void apply(int frame, VirtualInput& input, UiEvents* ui);

    std::size_t entryCount() const { return entries_.size(); }
    // Entries already fed.
    std::size_t replayed() const { return next_; }

    // Key names of the script ("W", "LeftShift"); Key::Unknown for a name it does not know.
    static Key keyNamed(std::string_view name);

private:
    enum class PointerKind { Down, Move, Up, Scroll };
    struct PointerAction {
        int id = -1;
        PointerKind kind = PointerKind::Down;
        Vec2 position;
        int button = 0;
        Vec2 wheel; // scroll steps
    };
    struct Entry {
        int frame = 0;
        std::vector<std::pair<Key, bool>> keys;
        std::vector<std::string> hold, press, release;
        std::vector<std::pair<std::string, float>> axes;
        std::vector<PointerAction> pointer;
    };
    static Entry readEntry(const Value& entry, const InputBindings& bindings);
    static void feed(const Entry& entry, VirtualInput& input, UiEvents* ui);

    std::vector<Entry> entries_;
    std::size_t next_ = 0;
};

} // namespace grim
