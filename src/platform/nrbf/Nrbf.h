#pragma once
// The vocabulary of the [MS-NRBF] record stream that save files are written in: record kinds, member
// type kinds, primitive kinds, and the error a reader reports. Shared by the reader and the writer.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace grim::nrbf {

/// The first byte of every record.
enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

/// How a member's (or an array element's) type is described.
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

/// The primitive value kinds. 4 is unused by the format; Null and String never describe a stored value.
enum class PrimitiveType : std::uint8_t {
    None = 0, // our own marker: "not a primitive"
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

enum class ArrayShape : std::uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

/// A type description as a member-type table or an array record carries it.
struct TypeInfo {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None; // for Primitive and PrimitiveArray
    std::string className;                         // for SystemClass and Class
    std::int32_t libraryId = 0;                    // for Class

    bool operator==(const TypeInfo&) const = default;
};

/// A member's or an array's element type as a fixed table spells it (the writer's input, and the member
/// types of a class the reader is told about).
struct TypeSpec {
    constexpr TypeSpec(BinaryType binaryType = BinaryType::Object,
                       PrimitiveType primitive = PrimitiveType::None, std::string_view className = {},
                       std::int32_t libraryId = 0)
        : binaryType(binaryType), primitive(primitive), className(className), libraryId(libraryId) {}

    BinaryType binaryType;
    PrimitiveType primitive;    // for Primitive and PrimitiveArray
    std::string_view className; // for SystemClass and Class
    std::int32_t libraryId;     // for Class

    TypeInfo info() const { return {binaryType, primitive, std::string(className), libraryId}; }
};

struct MemberSpec {
    std::string_view name;
    TypeSpec type;
};

/// A class whose member types the reader knows without the stream: the "with members" class records
/// (record kinds 2 and 3) name their members but leave the types out, so a stream of them can only be read
/// by someone who knows the class. Matched by class name, members by name (in any order). A member typed
/// as a class is taken to live in the library of the record that describes it; its `libraryId` here is
/// not used.
struct KnownClass {
    std::string_view name;
    std::span<const MemberSpec> members;
};

enum class ErrorCode : std::uint8_t {
    None,
    EndOfInput,          // the stream stops in the middle of a record or before its end record
    BadRecord,           // a record kind, enumeration value or field that the format does not allow there
    BadString,           // a length prefix or UTF-8 text that is not well formed
    TooLarge,            // a length, count or nesting beyond what the input or our limits allow
    DuplicateId,         // two objects (or two libraries) with the same id
    UnresolvedReference, // a reference, class id or library id that names nothing
    TrailingBytes,       // bytes after the end record
    WrongShape,          // a well-formed stream that does not hold the record the caller asked for
    UnknownLayout,       // a class record leaves its member types out, and they are not the known ones
};

/// What went wrong and at which byte of the input.
struct Error {
    ErrorCode code = ErrorCode::None;
    std::size_t offset = 0;
    std::string what;

    /// "<what> (at byte <offset>)", for logs and the command line.
    std::string describe() const;
};

std::string_view recordTypeName(std::uint8_t type);
std::string_view primitiveTypeName(PrimitiveType type);

/// Size in bytes of a fixed-size primitive; 0 for Char and Decimal (variable) and for non-value kinds.
std::size_t fixedPrimitiveSize(PrimitiveType type);

/// 'text', for error messages that name classes and members.
std::string inQuotes(std::string_view text);

/// True for the kinds a stored primitive value may have (every kind but None, 4, Null and String).
bool isValuePrimitive(std::uint8_t type);

} // namespace grim::nrbf
