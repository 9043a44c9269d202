#pragma once
// Reading an [MS-NRBF] record stream into a generic object graph: classes whose members are looked up
// by name, arrays, strings, primitives and nulls. Safe on any input, damaged or hostile:
// - every length and count is checked against what remains of the input before anything is allocated;
// - object ids are unique, and every reference (forward ones too) resolves or the read fails;
// - inline nesting is bounded (kMaxDepth) and references are never followed while reading, so cycles
//   cannot loop;
// - runs of nulls are kept as runs, so memory stays a small multiple of the input's size however long
//   an array claims to be.
// Failures come back as an Error (what, and at which byte), never as a crash.
//
// Class records that leave their member types out (the "with members" kinds) are read with the types of
// the caller's known class of that name: its members must be exactly the record's, by name, or the read
// fails (ErrorCode::UnknownLayout). A class the caller does not know keeps its record's values as they
// come: each must then be a value record that carries its own type (a typed primitive, a reference, a
// null, an object), since bare primitive bytes cannot be told from records.
//
// Not for: remoting method calls and returns (records 21 and 22); a save file never holds them.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/nrbf/Nrbf.h"

namespace grim::nrbf {

/// Deepest chain of objects written inline inside one another that a stream may hold.
inline constexpr int kMaxDepth = 64;
/// Most dimensions an array may have.
inline constexpr int kMaxRank = 32;

enum class ValueKind : std::uint8_t { Null, Primitive, Reference };

/// One member value or array element. A primitive keeps its raw little-endian bits; a Char keeps its
/// code point; a Decimal keeps where its text is (see Graph::decimalText). A reference names an object by id.
struct Value {
    ValueKind kind = ValueKind::Null;
    PrimitiveType type = PrimitiveType::None;
    std::uint64_t bits = 0;

    static Value null() { return {}; }
    static Value reference(std::int32_t id) {
        return {ValueKind::Reference, PrimitiveType::None, static_cast<std::uint32_t>(id)};
    }
    static Value primitive(PrimitiveType type, std::uint64_t bits) { return {ValueKind::Primitive, type, bits}; }

    bool isNull() const { return kind == ValueKind::Null; }
    bool isReference() const { return kind == ValueKind::Reference; }
    bool isPrimitive(PrimitiveType t) const { return kind == ValueKind::Primitive && type == t; }
    std::int32_t referenceId() const { return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)); }

    // Reinterpretations of the bits; meaningful only for a primitive of the matching kind.
    bool asBoolean() const { return bits != 0; }
    std::int32_t asInt32() const { return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits)); }
    std::int64_t asInt64() const { return static_cast<std::int64_t>(bits); }
    float asSingle() const;
    double asDouble() const;
};

/// A sequence of values in which runs of nulls take one entry each, however long they are.
class ValueList {
public:
    /// `count` consecutive elements starting at `first` that all hold `value` (count > 1 only for nulls).
    struct Run {
        std::uint32_t first = 0;
        std::uint32_t count = 0;
        Value value;
    };

    std::uint32_t size() const { return size_; }
    /// The value at `index` (null beyond the end).
    Value at(std::uint32_t index) const;
    const std::vector<Run>& runs() const { return runs_; }

    void push(const Value& value);
    void pushNulls(std::uint32_t count);
    void reserve(std::size_t runs) { runs_.reserve(runs); }

private:
    std::vector<Run> runs_;
    std::uint32_t size_ = 0;
};

/// The description of a class as its first record gave it; later objects of the class share it.
struct ClassLayout {
    std::int32_t objectId = 0; // id of the object whose record carried the description
    std::string name;
    bool system = false;         // a system class: no library
    std::int32_t libraryId = 0;  // 0 for system classes
    std::vector<std::string> memberNames;
    // Empty when the record carried no type table and its class is not known; the known class's types
    // when the record left them out (typesFromKnownClass).
    std::vector<TypeInfo> memberTypes;
    bool typesFromKnownClass = false;
    std::size_t offset = 0;            // where the describing record starts

    /// Position of the member called `name`, if the class has one.
    std::optional<std::uint32_t> find(std::string_view name) const;

    // For each member index i, how many members before i have a primitive type (one extra entry at the
    // end): lets a null run over many members be checked in constant time.
    std::vector<std::uint32_t> primitivesBefore;
};

struct ClassObject {
    std::uint32_t layout = 0; // index into Graph::layouts()
    ValueList members;        // in the order of the layout's member names
};

struct ArrayObject {
    RecordType record = RecordType::BinaryArray; // which of the four array records it came from
    ArrayShape shape = ArrayShape::Single;
    std::vector<std::int32_t> lengths;     // one per dimension
    std::vector<std::int32_t> lowerBounds; // empty unless an offset shape
    TypeInfo elementType;
    ValueList elements; // row-major for rectangular arrays
};

struct Object {
    std::int32_t id = 0;
    std::size_t offset = 0; // where the object's record starts
    std::variant<ClassObject, std::unique_ptr<ArrayObject>, std::string> body; // arrays are rarer and larger

    const ClassObject* asClass() const { return std::get_if<ClassObject>(&body); }
    const ArrayObject* asArray() const {
        const auto* array = std::get_if<std::unique_ptr<ArrayObject>>(&body);
        return array ? array->get() : nullptr;
    }
    const std::string* asString() const { return std::get_if<std::string>(&body); }
};

/// Object id -> place in the graph. Writers number objects 1, 2, 3, ...: those ids sit in a flat table
/// (sized from the input, so never larger than it), any others in a hash table.
class ObjectIndex {
public:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    void reserveDense(std::size_t ids) { dense_.assign(ids, kNone); }
    std::uint32_t find(std::int32_t id) const;
    /// Adds id -> slot; when the id is already there, returns false and leaves its slot in `existing`.
    bool insert(std::int32_t id, std::uint32_t slot, std::uint32_t& existing);
    bool contains(std::int32_t id) const { return find(id) != kNone; }

private:
    std::vector<std::uint32_t> dense_; // ids 1..dense_.size()
    std::unordered_map<std::int32_t, std::uint32_t> sparse_;
};

/// Everything one stream holds, with every reference already known to resolve.
class Graph {
public:
    std::int32_t rootId() const { return rootId_; }
    const Object& root() const { return *find(rootId_); }
    const Object* find(std::int32_t id) const;
    /// The object a reference value names; nullptr for anything else.
    const Object* deref(const Value& value) const {
        return value.isReference() ? find(value.referenceId()) : nullptr;
    }

    const std::deque<Object>& objects() const { return objects_; }
    const std::vector<ClassLayout>& layouts() const { return layouts_; }
    const ClassLayout& layoutOf(const ClassObject& object) const { return layouts_[object.layout]; }
    /// A member by name (the order in the stream does not matter); nullopt when the class has none.
    std::optional<Value> member(const ClassObject& object, std::string_view name) const;
    /// The name of a library by id; nullptr when there is none.
    const std::string* libraryName(std::int32_t id) const;
    std::string_view decimalText(const Value& value) const;

private:
    friend class Parser;
    std::int32_t rootId_ = 0;
    std::deque<Object> objects_; // a deque: growing it never copies what is already read
    std::vector<ClassLayout> layouts_;
    ObjectIndex objectIndex_;
    std::unordered_map<std::int32_t, std::string> libraries_;
    std::string decimalTexts_; // every Decimal's text, one after the other
};

/// Reads a whole stream (header to message end, nothing after). On failure nullopt, with the reason
/// in `error` when given. `knownClasses` gives the member types of class records that leave them out.
std::optional<Graph> readGraph(std::string_view bytes, Error* error = nullptr,
                               std::span<const KnownClass> knownClasses = {});

} // namespace grim::nrbf
