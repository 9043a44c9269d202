// grimlight-save: look into and write the game's save files, for players and modders.
//   grimlight-save dump FILE                      the record a save file holds, as JSON
//   grimlight-save position X Y Z OUT             write a saved position ("save.bot")
//   grimlight-save inventory OUT ID:AMOUNT|- ...  write an item container ("Inventory.dat"); "-" = empty
// Exit status: 0 done, 1 the file could not be read or written, 2 bad arguments.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <CLI/CLI.hpp>

#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/SaveRecords.h"

namespace {

using namespace grim;

// Turns save records into JSON text and command line arguments into save records. main parses the
// arguments and hands them to one command function, whose return value becomes the exit status.
// dump reads the bytes, picks the record type by the root object's class and prints JSON built by
// the append helpers. position and inventory fill a record completely before saving it, so a bad
// argument leaves the output file untouched. Results go to standard output and errors to standard
// error, so dump's output can be piped.
constexpr int kFailed = 1;
constexpr int kBadArguments = 2;

// ---- JSON output

void appendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        // char may be signed, in which case the bytes of a non-ASCII letter are negative and would
        // pass the test for control characters below. As unsigned they are 0x80 or more and are
        // copied as they are.
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (u < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", u);
                out += escape;
            } else {
                out += c; // the reader has already checked that the text is UTF-8
            }
        }
    }
    out += '"';
}

// Keeps a missing text apart from an empty one: the first is written as null, the second as "".
void appendJsonText(std::string& out, const std::optional<std::string>& text) {
    if (text)
        appendJsonString(out, *text);
    else
        out += "null";
}

// The shortest text that reads back as the same float; JSON has no NaN or infinities, so those
// become strings.
void appendJsonFloat(std::string& out, float value) {
    if (std::isnan(value)) {
        out += "\"NaN\"";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "\"-Infinity\"" : "\"Infinity\"";
        return;
    }
    char buffer[32];
    // to_chars writes no terminator, so the text is taken up to result.ptr. The shortest form of a
    // float is far below 32 characters, so the call cannot run out of room; 0.1f gives 0.1.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

std::string positionJson(const SavedPosition& p) {
    std::string out = "{\"class\": ";
    appendJsonString(out, kSavedPositionClass);
    out += ", \"NameSave\": ";
    appendJsonText(out, p.NameSave);
    out += ", \"x\": ";
    appendJsonFloat(out, p.x);
    out += ", \"y\": ";
    appendJsonFloat(out, p.y);
    out += ", \"z\": ";
    appendJsonFloat(out, p.z);
    out += ", \"scene\": ";
    appendJsonText(out, p.scene);
    out += "}";
    return out;
}

std::string containerJson(const ItemContainerSaveData& container) {
    std::string out = "{\"class\": ";
    appendJsonString(out, kItemContainerClass);
    out += ", \"SavedSlots\": [";
    bool first = true;
    for (const auto& slot : container.SavedSlots) {
        if (!first) out += ", ";
        first = false;
        // An empty slot still takes a place in the array, so an entry's index is its slot number.
        if (!slot) {
            out += "null";
            continue;
        }
        out += "{\"ItemID\": ";
        appendJsonText(out, slot->ItemID);
        out += ", \"Amount\": " + std::to_string(slot->Amount) + "}";
    }
    out += "]}";
    return out;
}

// ---- commands

int dump(const std::string& file) {
    std::string bytes, error;
    if (!readSaveFile(file, bytes, &error)) {
        std::cerr << "grimlight-save: " << error << "\n";
        return kFailed;
    }
    nrbf::Error problem;
    // This graph only serves to find the root's class; the record readers below go through the
    // bytes again and check the fields. If the root is not a class object the name stays empty,
    // which leads to the container reader and its error.
    const auto graph = nrbf::readGraph(bytes, &problem, saveRecordClasses());
    std::string json;
    if (graph) {
        const nrbf::ClassObject* root = graph->root().asClass();
        const std::string_view name = root ? std::string_view(graph->layoutOf(*root).name) : std::string_view();
        if (name == kSavedPositionClass) {
            if (const auto position = readSavedPosition(bytes, &problem)) json = positionJson(*position);
        } else if (const auto container = readItemContainer(bytes, &problem)) {
            // Anything else gets the container's error, which names the class it found.
            json = containerJson(*container);
        }
    }
    // An empty string marks failure, since both JSON builders return at least an opening brace. By
    // then problem has been passed to the reader that failed, whichever of the three it was.
    if (json.empty()) {
        std::cerr << "grimlight-save: " << file << ": " << problem.describe() << "\n";
        return kFailed;
    }
    std::cout << json << "\n";
    return 0;
}

// Succeeds only if the whole text is one number: "1.5m" stops at the m and fails, as do an empty
// text and a leading plus sign. from_chars ignores the locale, so the decimal mark is a point
// everywhere.
bool parseFloat(const std::string& text, float& value) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}

int position(const std::vector<std::string>& xyz, const std::string& out) {
    SavedPosition p;
    // Lets one loop fill the three fields in argument order; the record's other fields keep their
    // defaults.
    float* targets[] = {&p.x, &p.y, &p.z};
    for (std::size_t i = 0; i < 3; ++i) {
        if (!parseFloat(xyz[i], *targets[i])) {
            std::cerr << "grimlight-save: '" << xyz[i] << "' is not a number\n";
            return kBadArguments;
        }
    }
    std::string error;
    if (!saveSavedPosition(out, p, &error)) {
        std::cerr << "grimlight-save: " << error << "\n";
        return kFailed;
    }
    return 0;
}

// "ID:AMOUNT" (split at the last colon, so an ID may hold colons) or "-" for an empty slot.
bool parseSlot(const std::string& text, std::optional<ItemSlotSaveData>& slot) {
    if (text == "-") {
        slot.reset();
        return true;
    }
    // With "a:b:5" the last colon gives the ID "a:b" and the amount 5.
    const auto colon = text.rfind(':');
    if (colon == std::string::npos) return false;
    ItemSlotSaveData data;
    data.ItemID = text.substr(0, colon);
    const char* begin = text.data() + colon + 1;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(begin, end, data.Amount);
    // Text after the number, as in "rope:5x", or an amount too large for its type is refused. The
    // slot is assigned only after this test, so a refused argument leaves it as it was.
    if (result.ec != std::errc() || result.ptr != end || begin == end) return false;
    slot = std::move(data);
    return true;
}

int inventory(const std::string& out, const std::vector<std::string>& slots) {
    ItemContainerSaveData container;
    // Sizing the list first gives every argument its own empty slot, which parseSlot fills in
    // place. With no SLOTS arguments the container is saved with no slots.
    container.SavedSlots.resize(slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (!parseSlot(slots[i], container.SavedSlots[i])) {
            std::cerr << "grimlight-save: slot '" << slots[i] << "' is neither ID:AMOUNT nor -\n";
            return kBadArguments;
        }
    }
    std::string error;
    if (!saveItemContainer(out, container, &error)) {
        std::cerr << "grimlight-save: " << error << "\n";
        return kFailed;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Look into and write Grimlight save files."};
    // Exactly one subcommand must be given, which is why the last return in main needs no test of
    // its own.
    app.require_subcommand(1);

    std::string dumpFile;
    auto* dumpCommand = app.add_subcommand("dump", "Print the record a save file holds, as JSON");
    dumpCommand->add_option("FILE", dumpFile, "save.bot, Inventory.dat or Equipment.dat")->required();

    // The options below keep references to these three elements, so the vector must have its full
    // size now and must not be resized before parsing is done.
    std::vector<std::string> xyz(3);
    std::string positionOut;
    auto* positionCommand = app.add_subcommand("position", "Write a saved position file");
    positionCommand->add_option("X", xyz[0], "the position's x")->required();
    positionCommand->add_option("Y", xyz[1], "the position's y")->required();
    positionCommand->add_option("Z", xyz[2], "the position's z")->required();
    positionCommand->add_option("OUT", positionOut, "the file to write")->required();

    std::string inventoryOut;
    std::vector<std::string> slots;
    auto* inventoryCommand = app.add_subcommand("inventory", "Write an item container file");
    inventoryCommand->add_option("OUT", inventoryOut, "the file to write")->required();
    // Not required, unlike the other arguments, so a container without slots can be written.
    inventoryCommand->add_option("SLOTS", slots, "one per slot: ID:AMOUNT, or - for an empty slot");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // exit prints the help or the error message and returns 0 for a help request. CLI11's own
        // error codes are all turned into 2, the status documented for bad arguments.
        const int status = app.exit(e);
        return status == 0 ? 0 : kBadArguments;
    }

    // A subcommand converts to true once it has been parsed, so these tests are meaningful only
    // after parse.
    if (*dumpCommand) return dump(dumpFile);
    if (*positionCommand) return position(xyz, positionOut);
    return inventory(inventoryOut, slots);
}
