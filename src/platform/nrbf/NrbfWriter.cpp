/*
 * Turns each call into the bytes of one record, or a piece of one, appended to out_, the only
 * state the calls share. Record methods are built from byte, int32 and lengthPrefixed, so byte
 * order and text encoding are settled there. Class and array calls write just the description: the
 * caller must follow with the member values or elements, in the declared order. Nothing here
 * checks that order, the ids or the counts.
 */
#include "platform/nrbf/NrbfWriter.h"

#include <bit>

namespace grim::nrbf {

// Shifting an unsigned copy gives little-endian output on any host: 258 (0x00000102) goes out as
// 02 01 00 00.
void StreamWriter::int32(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    const char bytes[4] = {static_cast<char>(bits), static_cast<char>(bits >> 8), static_cast<char>(bits >> 16),
                           static_cast<char>(bits >> 24)};
    out_.append(bytes, 4);
}

// Copies the bit pattern instead of converting the number, so 1.0f is sent as 0x3F800000 and
// negative zero keeps its sign.
void StreamWriter::single(float value) { int32(static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(value))); }

void StreamWriter::lengthPrefixed(std::string_view text) {
    auto length = static_cast<std::uint32_t>(text.size());
    // Seven bits per byte, lowest first, with the top bit set while more follow: 300 gives AC 02.
    // An empty text still gets its single 00.
    while (length >= 0x80) {
        byte(static_cast<std::uint8_t>(length | 0x80));
        length >>= 7;
    }
    byte(static_cast<std::uint8_t>(length));
    out_.append(text);
}

void StreamWriter::header(std::int32_t rootId, std::int32_t headerId) {
    record(RecordType::SerializedStreamHeader);
    int32(rootId);
    int32(headerId);
    int32(1); // major version
    int32(0); // minor version
}

void StreamWriter::library(std::int32_t id, std::string_view name) {
    record(RecordType::BinaryLibrary);
    int32(id);
    lengthPrefixed(name);
}

// Must mirror what a reader expects after each type byte; kinds under default, such as String, add
// nothing.
void StreamWriter::additionalInfo(const TypeSpec& type) {
    switch (type.binaryType) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray: byte(static_cast<std::uint8_t>(type.primitive)); break;
    case BinaryType::SystemClass: lengthPrefixed(type.className); break;
    case BinaryType::Class:
        lengthPrefixed(type.className);
        int32(type.libraryId);
        break;
    default: break;
    }
}

void StreamWriter::typeTable(std::span<const MemberSpec> members) {
    // Two passes, because the type bytes of all members come before the first extra detail. For a
    // String and an Int32 member: both type bytes, then the Int32 code alone.
    for (const MemberSpec& member : members) byte(static_cast<std::uint8_t>(member.type.binaryType));
    for (const MemberSpec& member : members) additionalInfo(member.type);
}

void StreamWriter::classWithMembersAndTypes(std::int32_t id, std::string_view name,
                                            std::span<const MemberSpec> members, std::int32_t libraryId) {
    classInfo(RecordType::ClassWithMembersAndTypes, id, name, members);
    typeTable(members);
    int32(libraryId);
}

void StreamWriter::classWithMembers(std::int32_t id, std::string_view name,
                                    std::span<const MemberSpec> members, std::int32_t libraryId) {
    classInfo(RecordType::ClassWithMembers, id, name, members);
    int32(libraryId);
}

void StreamWriter::classInfo(RecordType type, std::int32_t id, std::string_view name,
                             std::span<const MemberSpec> members) {
    record(type);
    int32(id);
    lengthPrefixed(name);
    int32(static_cast<std::int32_t>(members.size()));
    for (const MemberSpec& member : members) lengthPrefixed(member.name);
}

// metadataId names an object whose record already described the class, so names and types are left
// out here.
void StreamWriter::classWithId(std::int32_t id, std::int32_t metadataId) {
    record(RecordType::ClassWithId);
    int32(id);
    int32(metadataId);
}

void StreamWriter::string(std::int32_t id, std::string_view value) {
    record(RecordType::BinaryObjectString);
    int32(id);
    lengthPrefixed(value);
}

void StreamWriter::reference(std::int32_t id) {
    record(RecordType::MemberReference);
    int32(id);
}

void StreamWriter::nulls(std::uint64_t count) {
    constexpr std::uint64_t kLongest = 0x7FFFFFFF;
    while (count > 0) {
        // A run is capped at the largest int32, so 0x80000000 nulls become one full run and one
        // single null. 255 still fits the one-byte count, 256 takes the int32 form, and 0 writes
        // nothing.
        const std::uint64_t n = count < kLongest ? count : kLongest;
        if (n == 1) {
            record(RecordType::ObjectNull);
        } else if (n < 256) {
            record(RecordType::ObjectNullMultiple256);
            byte(static_cast<std::uint8_t>(n));
        } else {
            record(RecordType::ObjectNullMultiple);
            int32(static_cast<std::int32_t>(n));
        }
        count -= n;
    }
}

void StreamWriter::binaryArray(std::int32_t id, ArrayShape shape, std::span<const std::int32_t> lengths,
                               std::span<const std::int32_t> lowerBounds, const TypeSpec& elementType) {
    record(RecordType::BinaryArray);
    int32(id);
    byte(static_cast<std::uint8_t>(shape));
    // The number of lengths is the rank; offset shapes need one lower bound per length.
    int32(static_cast<std::int32_t>(lengths.size()));
    for (const std::int32_t length : lengths) int32(length);
    if (shape == ArrayShape::SingleOffset || shape == ArrayShape::JaggedOffset ||
        shape == ArrayShape::RectangularOffset)
        for (const std::int32_t bound : lowerBounds) int32(bound);
    byte(static_cast<std::uint8_t>(elementType.binaryType));
    additionalInfo(elementType);
}

} // namespace grim::nrbf
