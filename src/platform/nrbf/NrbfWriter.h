#pragma once
// Writing [MS-NRBF] records, one call per record, into a byte string. It knows the layout of each
// record and nothing about object graphs: choosing ids, describing a class once and referring to it
// afterwards, and sharing repeated strings are the caller's job (see SaveRecords.cpp).
// Tests also use it to put together damaged streams.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/nrbf/Nrbf.h"

namespace grim::nrbf {

class StreamWriter {
public:
    void reserve(std::size_t bytes) { out_.reserve(bytes); }
    const std::string& bytes() const { return out_; }
    std::string take() { return std::move(out_); }

    // Whole records.
    void header(std::int32_t rootId, std::int32_t headerId = -1);
    void library(std::int32_t id, std::string_view name);
    void classWithMembersAndTypes(std::int32_t id, std::string_view name, std::span<const MemberSpec> members,
                                  std::int32_t libraryId);
    /// A class record that names its members and leaves their types out: a reader must know the class.
    void classWithMembers(std::int32_t id, std::string_view name, std::span<const MemberSpec> members,
                          std::int32_t libraryId);
    void classWithId(std::int32_t id, std::int32_t metadataId);
    void string(std::int32_t id, std::string_view value);
    void reference(std::int32_t id);
    /// `count` nulls in the shortest form: a null, a short null run (up to 255) or a null run.
    void nulls(std::uint64_t count);
    /// A binary array record: `lowerBounds` is written only for the offset shapes.
    void binaryArray(std::int32_t id, ArrayShape shape, std::span<const std::int32_t> lengths,
                     std::span<const std::int32_t> lowerBounds, const TypeSpec& elementType);
    void messageEnd() { byte(static_cast<std::uint8_t>(RecordType::MessageEnd)); }

    // Pieces of records, and untyped member values.
    void record(RecordType type) { byte(static_cast<std::uint8_t>(type)); }
    void byte(std::uint8_t value) { out_.push_back(static_cast<char>(value)); }
    void int32(std::int32_t value);
    void single(float value);
    void raw(std::string_view bytes) { out_.append(bytes); }
    /// A string with its 7-bit encoded byte length in front.
    void lengthPrefixed(std::string_view text);
    void typeTable(std::span<const MemberSpec> members);
    void additionalInfo(const TypeSpec& type);

private:
    // Record kind, object id, class name and member names: how every class description begins.
    void classInfo(RecordType type, std::int32_t id, std::string_view name,
                   std::span<const MemberSpec> members);

    std::string out_;
};

} // namespace grim::nrbf
