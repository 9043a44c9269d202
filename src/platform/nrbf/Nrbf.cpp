/*
 * Maps the raw codes of the record stream to words for error messages, and to the few facts a
 * parser needs about primitives. The functions share no state. The two name functions answer any
 * input without failing, so a message can be built around a code that was just refused. The size
 * function and the kind test work as a pair: the test decides whether a byte may describe a stored
 * value, and the size then tells how many bytes that value takes.
 */
#include "platform/nrbf/Nrbf.h"

namespace grim::nrbf {

std::string Error::describe() const { return what + " (at byte " + std::to_string(offset) + ")"; }

// Takes the raw byte, not the enumeration, because callers name kinds they have not validated. Any
// byte may be cast to RecordType since its underlying type is fixed; one with no case, such as 18,
// falls out of the switch and gets "unknown".
std::string_view recordTypeName(std::uint8_t type) {
    switch (static_cast<RecordType>(type)) {
    case RecordType::SerializedStreamHeader: return "serialization header";
    case RecordType::ClassWithId: return "class-with-id";
    case RecordType::SystemClassWithMembers: return "system-class-with-members";
    case RecordType::ClassWithMembers: return "class-with-members";
    case RecordType::SystemClassWithMembersAndTypes: return "system-class-with-members-and-types";
    case RecordType::ClassWithMembersAndTypes: return "class-with-members-and-types";
    case RecordType::BinaryObjectString: return "string object";
    case RecordType::BinaryArray: return "binary array";
    case RecordType::MemberPrimitiveTyped: return "typed primitive";
    case RecordType::MemberReference: return "member reference";
    case RecordType::ObjectNull: return "null";
    case RecordType::MessageEnd: return "message end";
    case RecordType::BinaryLibrary: return "library";
    case RecordType::ObjectNullMultiple256: return "short null run";
    case RecordType::ObjectNullMultiple: return "null run";
    case RecordType::ArraySinglePrimitive: return "primitive array";
    case RecordType::ArraySingleObject: return "object array";
    case RecordType::ArraySingleString: return "string array";
    case RecordType::MethodCall: return "method call";
    case RecordType::MethodReturn: return "method return";
    }
    return "unknown";
}

std::string_view primitiveTypeName(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::None: return "none";
    case PrimitiveType::Boolean: return "Boolean";
    case PrimitiveType::Byte: return "Byte";
    case PrimitiveType::Char: return "Char";
    case PrimitiveType::Decimal: return "Decimal";
    case PrimitiveType::Double: return "Double";
    case PrimitiveType::Int16: return "Int16";
    case PrimitiveType::Int32: return "Int32";
    case PrimitiveType::Int64: return "Int64";
    case PrimitiveType::SByte: return "SByte";
    case PrimitiveType::Single: return "Single";
    case PrimitiveType::TimeSpan: return "TimeSpan";
    case PrimitiveType::DateTime: return "DateTime";
    case PrimitiveType::UInt16: return "UInt16";
    case PrimitiveType::UInt32: return "UInt32";
    case PrimitiveType::UInt64: return "UInt64";
    case PrimitiveType::Null: return "Null";
    case PrimitiveType::String: return "String";
    }
    return "unknown";
}

std::size_t fixedPrimitiveSize(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte: return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16: return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single: return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime: return 8;
    // Zero doubles as the answer "no fixed size": it covers Char, Decimal and the kinds that hold
    // no value, so a caller must not use it as a byte count without checking.
    default: return 0;
    }
}

bool isValuePrimitive(std::uint8_t type) {
    // Works on the raw byte so it can run before the cast to PrimitiveType. The range 1 to 16
    // already shuts out None (0), Null (17) and String (18).
    return type >= 1 && type <= 16 && type != 4;
}

// The result is the text plus two characters, reserved up front so that the appends need a single
// allocation at most.
std::string inQuotes(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.append(1, '\'').append(text).append(1, '\'');
    return quoted;
}

} // namespace grim::nrbf
