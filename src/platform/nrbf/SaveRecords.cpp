/*
 * Converts saved positions and item containers to and from NRBF streams, and loads and saves them
 * as files. Writing goes straight through StreamWriter, with ids handed out by a counter that
 * slots and texts share. Reading goes through readGraph first; a RecordDecoder then checks the
 * root class and fetches members by name, so their order in the stream does not matter. The first
 * mismatch fills the caller's Error and the read gives nullopt. File loading wraps the same
 * readers and tells a missing file apart from one that could not be read or decoded.
 */
#include "platform/nrbf/SaveRecords.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <system_error>
#include <unordered_map>

#include "platform/AtomicFile.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"

namespace grim {

using nrbf::BinaryType;
using nrbf::PrimitiveType;

// ---------------------------------------------------------------------------------------------------
// Writing. Ids are handed out the way a conforming writer does: the root is 1 and the library 2; an
// object gets the next id when it is first referred to (slots, from the array) or written (strings).

namespace {

constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;

// A String type carries no further detail, so the primitive, class name and library id stay at
// their neutral values.
constexpr nrbf::TypeSpec kStringType{BinaryType::String, PrimitiveType::None, {}, 0};
constexpr nrbf::TypeSpec kSingleType{BinaryType::Primitive, PrimitiveType::Single, {}, 0};
constexpr nrbf::TypeSpec kInt32Type{BinaryType::Primitive, PrimitiveType::Int32, {}, 0};

// The table order is the order in which writeSavedPosition must write the values: after the
// description, values are matched to members by position alone.
constexpr nrbf::MemberSpec kPositionMembers[] = {
    {"NameSave", kStringType}, {"x", kSingleType}, {"y", kSingleType}, {"z", kSingleType}, {"scene", kStringType},
};
// The member is declared with the array's class name, while the array record itself declares its
// elements as kItemSlotClass.
constexpr nrbf::MemberSpec kContainerMembers[] = {
    {"SavedSlots", {BinaryType::Class, PrimitiveType::None, kItemSlotArrayClass, kLibraryId}},
};
constexpr nrbf::MemberSpec kSlotMembers[] = {{"ItemID", kStringType}, {"Amount", kInt32Type}};

// Serves the reader when a class record leaves out its member types. The same tables drive the
// writer, so a member added to one changes both directions.
constexpr nrbf::KnownClass kRecordClasses[] = {
    {kSavedPositionClass, kPositionMembers},
    {kItemContainerClass, kContainerMembers},
    {kItemSlotClass, kSlotMembers},
};

// Writes text members: each distinct text once as a string object, later as a reference to it.
class TextMembers {
public:
    // Holds references to the stream and the id counter, so both must outlive it, and ids taken
    // here advance the caller's counter.
    TextMembers(nrbf::StreamWriter& out, std::int32_t& nextId) : out_(out), nextId_(nextId) {}

    void write(const std::optional<std::string>& text) {
        // A missing text becomes a null, while an empty one becomes a string object, so the two
        // stay distinct when read back.
        if (!text) {
            out_.nulls(1);
            return;
        }
        // The attempted insert does the lookup too: nextId_ is stored before it is advanced, and
        // is used only if the text is new. With nextId_ at 6, a first "wood" is written as string
        // 6, and a second one as a reference to 6.
        const auto [it, added] = written_.emplace(*text, nextId_);
        if (added) {
            out_.string(nextId_++, *text);
        } else {
            out_.reference(it->second);
        }
    }

private:
    nrbf::StreamWriter& out_;
    std::int32_t& nextId_;
    // Keys are views into the caller's record, not copies, so that record must stay alive and
    // unchanged while this object is in use.
    std::unordered_map<std::string_view, std::int32_t> written_;
};

void beginStream(nrbf::StreamWriter& out) {
    out.header(kRootId);
    out.library(kLibraryId, kSaveLibraryName);
}

} // namespace

// The span points at a constant with static storage, so it stays valid for the whole run.
std::span<const nrbf::KnownClass> saveRecordClasses() { return kRecordClasses; }

std::string writeSavedPosition(const SavedPosition& position) {
    nrbf::StreamWriter out;
    out.reserve(192);
    beginStream(out);
    out.classWithMembersAndTypes(kRootId, kSavedPositionClass, kPositionMembers, kLibraryId);
    // Ids 1 and 2 are taken by the root and the library, so the first new text is 3. If NameSave
    // and scene are equal, scene becomes a reference to 3.
    std::int32_t nextId = kLibraryId + 1;
    TextMembers texts(out, nextId);
    texts.write(position.NameSave);
    out.single(position.x);
    out.single(position.y);
    out.single(position.z);
    texts.write(position.scene);
    out.messageEnd();
    return out.take();
}

std::string writeItemContainer(const ItemContainerSaveData& container) {
    const auto& slots = container.SavedSlots;
    // Fixed in advance because the container refers to the array before the array is written.
    constexpr std::int32_t kArrayId = kLibraryId + 1;

    nrbf::StreamWriter out;
    // Only an estimate to cut down on reallocations; longer item ids simply make the buffer grow.
    out.reserve(256 + slots.size() * 32);
    beginStream(out);
    out.classWithMembersAndTypes(kRootId, kItemContainerClass, kContainerMembers, kLibraryId);
    out.reference(kArrayId);

    const std::int32_t lengths[] = {static_cast<std::int32_t>(slots.size())};
    out.binaryArray(kArrayId, nrbf::ArrayShape::Single, lengths, {},
                    {BinaryType::Class, PrimitiveType::None, kItemSlotClass, kLibraryId});
    std::int32_t nextId = kArrayId + 1;
    const std::int32_t firstSlotId = nextId;
    // Counts empty slots not yet written. They must be flushed before the next reference, or that
    // reference would land at too low an index. For A, empty, empty, B the array holds reference
    // 4, a run of two nulls, reference 5.
    std::uint64_t emptyRun = 0;
    for (const auto& slot : slots) {
        if (!slot) {
            ++emptyRun;
            continue;
        }
        out.nulls(emptyRun);
        emptyRun = 0;
        out.reference(nextId++);
    }
    // Trailing empty slots have no reference after them to trigger the flush; without this the
    // array would fall short of its declared length. A count of zero writes nothing.
    out.nulls(emptyRun);

    // The slot objects, in the order the array referred to them.
    std::int32_t slotId = firstSlotId;
    // Created after the array loop, so nextId is already past every slot id. With slots 4 and 5,
    // the first text gets 6.
    TextMembers texts(out, nextId);
    // Must skip exactly the slots the first loop skipped, since slotId is recounted from
    // firstSlotId and has to match the references already written.
    for (const auto& slot : slots) {
        if (!slot) continue;
        // The first slot describes the class, and the later ones point back to it by its id. With
        // no filled slot, neither record is written.
        if (slotId == firstSlotId)
            out.classWithMembersAndTypes(slotId, kItemSlotClass, kSlotMembers, kLibraryId);
        else
            out.classWithId(slotId, firstSlotId);
        ++slotId;
        texts.write(slot->ItemID);
        out.int32(slot->Amount);
    }
    out.messageEnd();
    return out.take();
}

// ---------------------------------------------------------------------------------------------------
// Reading: the generic graph first, then the shape of the record checked member by member.

namespace {


// Words for error messages. The last part relies on the graph's promise that references resolve,
// so deref cannot give null there; an object that is neither string nor array must then be a
// class.
std::string describeValue(const nrbf::Graph& graph, const nrbf::Value& value) {
    switch (value.kind) {
    case nrbf::ValueKind::Null: return "null";
    case nrbf::ValueKind::Primitive: return "a " + std::string(nrbf::primitiveTypeName(value.type));
    case nrbf::ValueKind::Reference: break;
    }
    const nrbf::Object* object = graph.deref(value);
    if (object->asString()) return "a string";
    if (object->asArray()) return "an array";
    return "an object of class " + nrbf::inQuotes(graph.layoutOf(*object->asClass()).name);
}

class RecordDecoder {
public:
    // Keeps a reference to the graph, which must outlive the decoder; error may be null, and the
    // reason is then dropped.
    RecordDecoder(const nrbf::Graph& graph, nrbf::Error* error) : graph_(graph), error_(error) {}

    // Returns false in every case, so a check can report and give up in one return statement.
    bool fail(std::size_t at, std::string what, nrbf::ErrorCode code = nrbf::ErrorCode::WrongShape) {
        if (error_) *error_ = {code, at, std::move(what)};
        return false;
    }

    /// The root object as a class of the given name.
    const nrbf::ClassObject* rootClass(std::string_view name) {
        const nrbf::Object& root = graph_.root();
        const nrbf::ClassObject* object = root.asClass();
        if (!object) {
            // A body has three possible forms, so a root that is neither class nor array is a
            // string.
            fail(root.offset, std::string("the root object is ") + (root.asArray() ? "an array" : "a string") +
                                  ", not an object of class " + nrbf::inQuotes(name));
            return nullptr;
        }
        const std::string& actual = graph_.layoutOf(*object).name;
        if (actual != name) {
            fail(root.offset, "the root object is of class " + nrbf::inQuotes(actual) + ", not " + nrbf::inQuotes(name));
            return nullptr;
        }
        return object;
    }

    // The owner must be a class object, because asClass() is dereferenced unchecked. Callers make
    // sure of it through rootClass or the slot check in decodeSlot.
    bool member(const nrbf::Object& owner, std::string_view name, nrbf::Value& value) {
        const nrbf::ClassObject& object = *owner.asClass();
        const auto found = graph_.member(object, name);
        if (!found)
            return fail(owner.offset,
                        "class " + nrbf::inQuotes(graph_.layoutOf(object).name) + " has no member " + nrbf::inQuotes(name));
        value = *found;
        return true;
    }

    bool text(const nrbf::Object& owner, std::string_view name, std::optional<std::string>& out) {
        nrbf::Value value;
        if (!member(owner, name, value)) return false;
        // Null is a valid value here and clears the text; only a member that is absent or of
        // another kind is an error.
        if (value.isNull()) {
            out.reset();
            return true;
        }
        const nrbf::Object* target = graph_.deref(value);
        // deref gives null for a primitive, so this one test turns away primitives, arrays and
        // class objects alike.
        if (!target || !target->asString())
            return fail(owner.offset, "member " + nrbf::inQuotes(name) + " is " + describeValue(graph_, value) +
                                          "; expected a string");
        out = *target->asString();
        return true;
    }

    // T picks the reinterpretation and type the check, so they must agree: Single with float,
    // Int32 with the integer case. No conversion takes place, so an Int64 amount is refused even
    // if its value is small.
    template <typename T>
    bool primitive(const nrbf::Object& owner, std::string_view name, PrimitiveType type, T& out) {
        nrbf::Value value;
        if (!member(owner, name, value)) return false;
        if (!value.isPrimitive(type))
            return fail(owner.offset, "member " + nrbf::inQuotes(name) + " is " + describeValue(graph_, value) +
                                          "; expected " + std::string(nrbf::primitiveTypeName(type)));
        if constexpr (std::is_same_v<T, float>)
            out = value.asSingle();
        else
            out = value.asInt32();
        return true;
    }

    const nrbf::Graph& graph() const { return graph_; }

private:
    const nrbf::Graph& graph_;
    nrbf::Error* error_;
};

bool decodeSlot(RecordDecoder& decoder, const nrbf::Value& value, std::uint32_t index,
                std::optional<ItemSlotSaveData>& out) {
    const nrbf::Graph& graph = decoder.graph();
    const nrbf::Object* object = graph.deref(value);
    const nrbf::ClassObject* slot = object ? object->asClass() : nullptr;
    if (!slot || graph.layoutOf(*slot).name != kItemSlotClass) {
        // A primitive entry has no object of its own to point at, so the error gives the root's
        // offset instead.
        const std::size_t at = object ? object->offset : graph.root().offset;
        return decoder.fail(at, "entry " + std::to_string(index) + " of 'SavedSlots' is " +
                                    describeValue(graph, value) + ", not an object of class " +
                                    nrbf::inQuotes(kItemSlotClass));
    }
    // Filled separately and moved out at the end, so a failure halfway leaves the caller's slot as
    // it was.
    ItemSlotSaveData data;
    if (!decoder.text(*object, "ItemID", data.ItemID) ||
        !decoder.primitive(*object, "Amount", PrimitiveType::Int32, data.Amount))
        return false;
    out = std::move(data);
    return true;
}

// Every slot gets its own copy of its id, so the ids' total is checked before anything is copied: many
// slots (or many entries naming one slot) may share a single long text. Entries that are not slots are
// left to decodeSlot to report.
bool idTextsFit(RecordDecoder& decoder, const nrbf::Object& arrayObject, const nrbf::ArrayObject& array) {
    const nrbf::Graph& graph = decoder.graph();
    std::uint64_t total = 0;
    // Adds up per entry, not per distinct slot: three entries naming one slot with a 10-byte id
    // count as 30, which is what decoding would copy. Null runs give no object and are skipped.
    for (const auto& run : array.elements.runs()) {
        const nrbf::Object* object = graph.deref(run.value);
        const nrbf::ClassObject* slot = object ? object->asClass() : nullptr;
        if (!slot || graph.layoutOf(*slot).name != kItemSlotClass) continue;
        const auto id = graph.member(*slot, "ItemID");
        const nrbf::Object* text = id ? graph.deref(*id) : nullptr;
        if (!text || !text->asString()) continue;
        total += text->asString()->size();
        if (total > kMaxItemIdTextBytes)
            return decoder.fail(arrayObject.offset,
                                "the item ids of 'SavedSlots' add up to more than " +
                                    std::to_string(kMaxItemIdTextBytes) + " bytes by entry " +
                                    std::to_string(run.first) + " (one id text shared by too many slots)",
                                nrbf::ErrorCode::TooLarge);
    }
    return true;
}

} // namespace

std::optional<SavedPosition> readSavedPosition(std::string_view bytes, nrbf::Error* error) {
    // readGraph fills error itself on failure, so there is nothing to add here.
    const auto graph = nrbf::readGraph(bytes, error, kRecordClasses);
    if (!graph) return std::nullopt;
    RecordDecoder decoder(*graph, error);
    // Has to come before the member reads, which take it for granted that the root is a class
    // object.
    if (!decoder.rootClass(kSavedPositionClass)) return std::nullopt;
    const nrbf::Object& root = graph->root();
    SavedPosition position;
    if (!decoder.text(root, "NameSave", position.NameSave) ||
        !decoder.primitive(root, "x", PrimitiveType::Single, position.x) ||
        !decoder.primitive(root, "y", PrimitiveType::Single, position.y) ||
        !decoder.primitive(root, "z", PrimitiveType::Single, position.z) ||
        !decoder.text(root, "scene", position.scene))
        return std::nullopt;
    return position;
}

std::optional<ItemContainerSaveData> readItemContainer(std::string_view bytes, nrbf::Error* error) {
    const auto graph = nrbf::readGraph(bytes, error, kRecordClasses);
    if (!graph) return std::nullopt;
    RecordDecoder decoder(*graph, error);
    const nrbf::ClassObject* container = decoder.rootClass(kItemContainerClass);
    if (!container) return std::nullopt;
    const nrbf::Object& root = graph->root();

    // The declared member type, when the stream carries one, must be the slot array (or plain object).
    const nrbf::ClassLayout& layout = graph->layoutOf(*container);
    // If the member is missing this check is skipped, and the decoder.member call below reports
    // it.
    if (const auto index = layout.find("SavedSlots"); index && !layout.memberTypes.empty()) {
        const nrbf::TypeInfo& type = layout.memberTypes[*index];
        // The looser Object and ObjectArray declarations are accepted because the value itself is
        // checked afterwards: first that it is an array, then entry by entry.
        const bool fits = (type.binaryType == BinaryType::Class && type.className == kItemSlotArrayClass) ||
                          type.binaryType == BinaryType::Object || type.binaryType == BinaryType::ObjectArray;
        if (!fits) {
            decoder.fail(root.offset, "member 'SavedSlots' is declared as " +
                                          (type.className.empty() ? std::string("another kind")
                                                                  : nrbf::inQuotes(type.className)) +
                                          ", not " + nrbf::inQuotes(kItemSlotArrayClass));
            return std::nullopt;
        }
    }
    nrbf::Value slotsValue;
    if (!decoder.member(root, "SavedSlots", slotsValue)) return std::nullopt;
    const nrbf::Object* arrayObject = graph->deref(slotsValue);
    const nrbf::ArrayObject* array = arrayObject ? arrayObject->asArray() : nullptr;
    if (!array) {
        decoder.fail(root.offset,
                     "member 'SavedSlots' is " + describeValue(*graph, slotsValue) + ", not an array");
        return std::nullopt;
    }
    const nrbf::TypeInfo& element = array->elementType;
    const bool elementFits = (element.binaryType == BinaryType::Class && element.className == kItemSlotClass) ||
                             element.binaryType == BinaryType::Object;
    // An array of an offset shape passes as long as its only lower bound is 0; with any other
    // bound, run positions would not be slot indices.
    if (array->lengths.size() != 1 || (!array->lowerBounds.empty() && array->lowerBounds[0] != 0) || !elementFits) {
        decoder.fail(arrayObject->offset, "'SavedSlots' is not a zero-based single-dimensional array of " +
                                              nrbf::inQuotes(kItemSlotClass));
        return std::nullopt;
    }
    const std::uint32_t size = array->elements.size();
    // Checked before the resize below. The graph keeps a long null run as one entry, but the
    // result needs a place for each slot, so a tiny stream could otherwise demand a huge vector.
    if (size > kMaxSavedSlots) {
        decoder.fail(arrayObject->offset,
                     "'SavedSlots' has " + std::to_string(size) + " entries, more than the " +
                         std::to_string(kMaxSavedSlots) + " an item file may hold",
                     nrbf::ErrorCode::TooLarge);
        return std::nullopt;
    }

    // Must run before the decoding loop, which makes the copies this total limits.
    if (!idTextsFit(decoder, *arrayObject, *array)) return std::nullopt;

    ItemContainerSaveData data;
    // All entries start out empty, so null runs can be passed over: for a run with first 1 and
    // count 2, slots 1 and 2 simply stay empty.
    data.SavedSlots.resize(size);
    for (const auto& run : array->elements.runs()) {
        if (run.value.isNull()) continue;
        // Only nulls are grouped into longer runs, so a run that gets here covers the single index
        // run.first.
        if (!decodeSlot(decoder, run.value, run.first, data.SavedSlots[run.first])) return std::nullopt;
    }
    return data;
}

// ---------------------------------------------------------------------------------------------------
// Files

namespace {

template <typename Record, typename Read>
LoadResult<Record> loadFile(const std::filesystem::path& file, Read read) {
    LoadResult<Record> result;
    std::error_code ec;
    // The error_code overload keeps status from throwing on a file system error. Only a file known
    // to be absent returns here with the default result; other trouble falls through to
    // readSaveFile, which reports it.
    if (std::filesystem::status(file, ec).type() == std::filesystem::file_type::not_found) return result;
    std::string bytes;
    if (!readSaveFile(file, bytes, &result.error)) {
        result.status = LoadStatus::Failed;
        return result;
    }
    nrbf::Error error;
    auto record = read(bytes, &error);
    if (!record) {
        result.status = LoadStatus::Failed;
        // The decoder's error knows the byte offset but not the file, so the path is put in front.
        result.error = file.string() + ": " + error.describe();
        return result;
    }
    result.status = LoadStatus::Loaded;
    result.record = std::move(*record);
    return result;
}

} // namespace

// loadFile reads through here too, so both paths share the kMaxSaveFileBytes limit.
bool readSaveFile(const std::filesystem::path& file, std::string& bytes, std::string* error) {
    return readWholeFile(file, bytes, error, nullptr, kMaxSaveFileBytes);
}

bool saveSavedPosition(const std::filesystem::path& file, const SavedPosition& position, std::string* error) {
    // The record is encoded in full in memory before the file function is called.
    return writeFileAtomically(file, writeSavedPosition(position), error);
}

LoadResult<SavedPosition> loadSavedPosition(const std::filesystem::path& file) {
    // The record type is spelled out because it appears only in loadFile's return type and cannot
    // be deduced from the arguments.
    return loadFile<SavedPosition>(file, [](std::string_view b, nrbf::Error* e) { return readSavedPosition(b, e); });
}

bool saveItemContainer(const std::filesystem::path& file, const ItemContainerSaveData& container,
                       std::string* error) {
    return writeFileAtomically(file, writeItemContainer(container), error);
}

LoadResult<ItemContainerSaveData> loadItemContainer(const std::filesystem::path& file) {
    return loadFile<ItemContainerSaveData>(file,
                                           [](std::string_view b, nrbf::Error* e) { return readItemContainer(b, e); });
}

} // namespace grim
