#pragma once
// Helpers shared by the save-format tests: the reference streams, and building streams record by record.
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <span>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/nrbf/NrbfWriter.h"
#include "platform/nrbf/SaveRecords.h"

namespace grim::test {

inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// A reference stream from the shared fixtures folder.
inline std::string fixture(std::string_view name) {
    return readBytes(std::string(GRIM_SHARED_DIR "/fixtures/nrbf/") + std::string(name));
}

/// The start of a class record without a type table: object id, name, member names.
inline void classInfo(nrbf::StreamWriter& w, nrbf::RecordType type, std::int32_t id, std::string_view name,
                      std::initializer_list<std::string_view> members) {
    w.record(type);
    w.int32(id);
    w.lengthPrefixed(name);
    w.int32(static_cast<std::int32_t>(members.size()));
    for (std::string_view member : members) w.lengthPrefixed(member);
}

inline void int64(nrbf::StreamWriter& w, std::uint64_t value) {
    w.int32(static_cast<std::int32_t>(static_cast<std::uint32_t>(value)));
    w.int32(static_cast<std::int32_t>(static_cast<std::uint32_t>(value >> 32)));
}

inline void typedPrimitive(nrbf::StreamWriter& w, nrbf::PrimitiveType type) {
    w.record(nrbf::RecordType::MemberPrimitiveTyped);
    w.byte(static_cast<std::uint8_t>(type));
}

/// A one-dimensional array record of the three short kinds: id and length (and element type).
inline void singleArray(nrbf::StreamWriter& w, nrbf::RecordType type, std::int32_t id, std::int32_t length) {
    w.record(type);
    w.int32(id);
    w.int32(length);
}

/// How a test writes a class record: with its member types, or leaving them out.
enum class Types { Written, LeftOut };

/// A class record of the game's library (id 2), with or without its member types.
inline void gameClass(nrbf::StreamWriter& w, Types types, std::int32_t id, std::string_view name,
                      std::span<const nrbf::MemberSpec> members, std::int32_t libraryId = 2) {
    if (types == Types::Written)
        w.classWithMembersAndTypes(id, name, members, libraryId);
    else
        w.classWithMembers(id, name, members, libraryId);
}

inline constexpr nrbf::MemberSpec kContainerMembers[] = {
    {"SavedSlots", {nrbf::BinaryType::Class, nrbf::PrimitiveType::None, kItemSlotArrayClass, 2}}};
inline constexpr nrbf::MemberSpec kSlotMembers[] = {
    {"ItemID", {nrbf::BinaryType::String}},
    {"Amount", {nrbf::BinaryType::Primitive, nrbf::PrimitiveType::Int32}}};

/// Header, the game's library (id 2) and the container's root class (id 1) referring to array 3.
inline void containerStart(nrbf::StreamWriter& w, Types types = Types::Written) {
    w.header(1);
    w.library(2, kSaveLibraryName);
    gameClass(w, types, 1, kItemContainerClass, kContainerMembers);
    w.reference(3);
}

/// The slot array (id 3) of `length` entries; the caller writes the entries.
inline void slotArray(nrbf::StreamWriter& w, std::int32_t length) {
    const std::int32_t lengths[] = {length};
    w.binaryArray(3, nrbf::ArrayShape::Single, lengths, {},
                  {nrbf::BinaryType::Class, nrbf::PrimitiveType::None, kItemSlotClass, 2});
}

/// A full slot class record (with its type table unless left out); the caller writes ItemID and Amount.
inline void slotClass(nrbf::StreamWriter& w, std::int32_t id, std::int32_t libraryId = 2,
                      Types types = Types::Written) {
    gameClass(w, types, id, kItemSlotClass, kSlotMembers, libraryId);
}

/// An item file of `slots` slots that all hold one id text of `idBytes` bytes, written once and referred
/// to by every slot. With `oneSlotObject` the array refers `slots` times to a single slot object instead
/// of to a slot object each. Either way the file stays small while the ids it stands for add up to
/// slots x idBytes.
inline std::string sharedIdContainer(std::int32_t slots, std::size_t idBytes, bool oneSlotObject = false) {
    nrbf::StreamWriter w;
    containerStart(w);
    slotArray(w, slots);
    const std::int32_t slotObjects = oneSlotObject ? 1 : slots;
    for (std::int32_t i = 0; i < slots; ++i) w.reference(4 + (oneSlotObject ? 0 : i));
    const std::int32_t idObject = 4 + slotObjects;
    for (std::int32_t i = 0; i < slotObjects; ++i) {
        if (i == 0) {
            slotClass(w, 4);
            w.string(idObject, std::string(idBytes, 'x'));
        } else {
            w.classWithId(4 + i, 4);
            w.reference(idObject);
        }
        w.int32(1);
    }
    w.messageEnd();
    return w.take();
}

} // namespace grim::test
