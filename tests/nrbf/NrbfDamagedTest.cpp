// Damaged and hostile streams: each fails with its own error, at the right byte, and nothing else.
#include <climits>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "NrbfTestSupport.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/SaveRecords.h"

namespace grim {
namespace {

using nrbf::BinaryType;
using nrbf::ErrorCode;
using nrbf::PrimitiveType;
using nrbf::RecordType;
using nrbf::StreamWriter;
using test::fixture;
using namespace std::string_literals;

// Picks the entry point a case goes through. Graph only parses the stream, and without any known
// classes; Position and Container also demand the shape of one save record, so WrongShape cases
// use one of those two.
enum class Reader { Graph, Position, Container };

/// A stream and the byte its error must point at.
struct Damaged {
    std::string bytes;
    // Counted from 0 at the start of the stream. It marks where the faulty item starts, which is
    // often well before the byte at which the reader could first notice the fault.
    std::size_t offset;
};

struct DamageCase {
    const char* name;
    // A plain function pointer, which a lambda without captures converts to. The stream is built
    // when the test runs, so fixture files are not opened during static initialisation.
    Damaged (*build)();
    Reader reader;
    ErrorCode code;
    const char* says; // a piece of the message
};

// The size so far is also the offset of the next byte to be written, so call this just before
// writing the part the error should name.
std::size_t here(const StreamWriter& w) { return w.bytes().size(); }

// A position record whose member types the caller chooses (or leaves out); values follow.
void positionStart(StreamWriter& w, std::span<const nrbf::MemberSpec> members,
                   test::Types types = test::Types::Written) {
    // The header takes 17 bytes and the library record follows, which puts the class record at
    // offset 87. Cases that blame the root object as a whole expect that number.
    w.header(1);
    w.library(2, kSaveLibraryName);
    test::gameClass(w, types, 1, kSavedPositionClass, members);
}

// The full member list that the position reader accepts. Values must be written in this order: a
// string or null, three bare singles, then a string or null.
constexpr nrbf::MemberSpec kPositionMembers[] = {{"NameSave", {BinaryType::String}},
                                                 {"x", {BinaryType::Primitive, PrimitiveType::Single}},
                                                 {"y", {BinaryType::Primitive, PrimitiveType::Single}},
                                                 {"z", {BinaryType::Primitive, PrimitiveType::Single}},
                                                 {"scene", {BinaryType::String}}};

// Each name becomes part of a test name, so it must be unique and made of letters, digits or
// underscores. A builder may stop writing once the reader is bound to have failed, which also
// checks that it fails there and does not run on to EndOfInput.
const DamageCase kDamaged[] = {
    {"HugePrimitiveArrayLength",
     [] {
         StreamWriter w;
         w.header(1);
         w.record(RecordType::ArraySinglePrimitive);
         w.int32(1);
         // Offset 22: header 17, kind 1, id 4. The length is blamed, not the point where the data
         // runs out, so the reader has to compare the claim with the bytes left before it reads or
         // allocates elements.
         const std::size_t at = here(w);
         w.int32(INT_MAX);
         w.byte(static_cast<std::uint8_t>(PrimitiveType::Int32));
         w.int32(0);
         w.messageEnd();
         return Damaged{w.take(), at};
     },
     Reader::Graph, ErrorCode::EndOfInput, "2147483647 Int32 values"},
    {"HugeSlotArrayOfNulls",
     [] {
         StreamWriter w;
         test::containerStart(w);
         // The stream itself is sound, and the graph reader takes such an array as a single run of
         // nulls. It is the container reader that must refuse, before it makes an entry for each
         // null, and it points at the array record.
         const std::size_t at = here(w);
         test::slotArray(w, INT_MAX);
         w.nulls(INT_MAX);
         w.messageEnd();
         return Damaged{w.take(), at};
     },
     Reader::Container, ErrorCode::TooLarge, "2147483647 entries"},
    {"ItemIdsPastTheirLimit",
     [] {
         // 1024 slots share one id one byte longer than 64 KiB: one byte past the limit in all.
         StreamWriter start;
         // Written only to measure where the slot array begins. The sum passes the limit at the
         // last entry: 1023 ids of 65537 bytes make 67044351, still under 67108864, and one more
         // makes 67109888, hence index 1023 in the message.
         test::containerStart(start);
         return Damaged{test::sharedIdContainer(1024, 65537), here(start)};
     },
     Reader::Container, ErrorCode::TooLarge, "add up to more than 67108864 bytes by entry 1023"},
    {"TooManyArrayElements",
     [] {
         StreamWriter w;
         w.header(1);
         // The product is 4294967296, which is 0 in 32 bits, so the reader must multiply in a
         // wider type or check before each step. The error points at the first length, at 17 + 1 +
         // 4 + 1 + 4 = 27.
         const std::int32_t lengths[] = {65536, 65536};
         w.binaryArray(1, nrbf::ArrayShape::Rectangular, lengths, {}, {BinaryType::Object});
         w.messageEnd();
         return Damaged{w.take(), 27}; // header 17, then kind, id, shape and rank
     },
     Reader::Graph, ErrorCode::TooLarge, "more than 2147483647"},
    {"RankTooHigh",
     [] {
         StreamWriter w;
         w.header(1);
         w.record(RecordType::BinaryArray);
         w.int32(1);
         w.byte(static_cast<std::uint8_t>(nrbf::ArrayShape::Rectangular));
         // The stream ends right after the rank, so the rank must be refused before any lengths
         // are read; otherwise the error would be EndOfInput.
         const std::size_t at = here(w);
         w.int32(1000);
         return Damaged{w.take(), at};
     },
     Reader::Graph, ErrorCode::TooLarge, "rank 1000"},
    {"HugeStringLength",
     [] {
         StreamWriter w;
         w.header(1);
         w.record(RecordType::BinaryObjectString);
         w.int32(1);
         const std::size_t at = here(w);
         // The prefix holds seven bits a byte, lowest first: four times 0x7f gives 28 one bits and
         // 0x07 adds three, which makes 2147483647. That is the largest legal length, so the fault
         // is the missing text and not the prefix.
         w.raw("\xff\xff\xff\xff\x07"s + "short");
         w.messageEnd();
         return Damaged{w.take(), at};
     },
     Reader::Graph, ErrorCode::EndOfInput, "2147483647 bytes"},
    {"LengthPrefixOver31Bits",
     [] {
         StreamWriter w;
         w.header(1);
         w.record(RecordType::BinaryObjectString);
         w.int32(1);
         const std::size_t at = here(w);
         // Differs from the case above only in the fifth byte: 0x7f brings seven more bits where
         // just three fit, 35 in all. The prefix itself is therefore bad, whatever follows it.
         w.raw("\xff\xff\xff\xff\x7f"s);
         return Damaged{w.take(), at};
     },
     Reader::Graph, ErrorCode::BadString, "does not fit 31 bits"},
    {"HugeMemberCount",
     [] {
         StreamWriter w;
         w.header(1);
         w.record(RecordType::ClassWithMembers);
         w.int32(1);
         w.lengthPrefixed("C");
         // A member name takes at least one byte, its length prefix, so a count above the number
         // of bytes left can be refused before any space is set aside for names.
         const std::size_t at = here(w);
         w.int32(INT_MAX);
         w.lengthPrefixed("m");
         return Damaged{w.take(), at};
     },
     Reader::Graph, ErrorCode::EndOfInput, "claims 2147483647 members"},
    {"ReferenceToUnknownId",
     [] {
         StreamWriter w;
         test::containerStart(w);
         test::slotArray(w, 2);
         w.nulls(1);
         // A reference may come before its object, so id 99 can be called unknown only after the
         // whole stream is read. The reader has to remember where each reference stood to report
         // this offset.
         const std::size_t at = here(w);
         w.reference(99);
         w.messageEnd();
         return Damaged{w.take(), at};
     },
     Reader::Container, ErrorCode::UnresolvedReference, "object id 99"},
    {"DuplicateObjectId",
     [] {
         StreamWriter w;
         positionStart(w, kPositionMembers);
         w.string(3, "13");
         w.single(1);
         w.single(2);
         w.single(3);
         // NameSave already took id 3, and this string stands for the scene member. The second use
         // is blamed, not the first.
         const std::size_t at = here(w);
         w.string(3, "again");
         w.messageEnd();
         return Damaged{w.take(), at};
     },
     Reader::Position, ErrorCode::DuplicateId, "object id 3 is used twice"},
    {"DuplicateLibraryId",
     [] {
         StreamWriter w;
         w.header(1);
         w.library(2, "A");
         // The names differ but the id is the same. The stream stops after this record, so the
         // clash must be found when the record is read.
         const std::size_t at = here(w);
         w.library(2, "B");
         return Damaged{w.take(), at};
     },
     Reader::Graph, ErrorCode::DuplicateId, "library id 2"},
    {"PositionReadAsContainer", [] { return Damaged{fixture("save_1.5_0_-3.25.bot"), 87}; }, Reader::Container,
     ErrorCode::WrongShape, "class 'SaveAndLove+StringName', not 'ItemContainerSaveData'"},
    {"ContainerReadAsPosition", [] { return Damaged{fixture("inventory_repeated_id.dat"), 87}; }, Reader::Position,
     ErrorCode::WrongShape, "class 'ItemContainerSaveData', not 'SaveAndLove+StringName'"},
    {"RootIsAString",
     [] {
         StreamWriter w;
         w.header(1);
         w.string(1, "hello");
         w.messageEnd();
         // The string is the first record after the 17 byte header. As a graph this is valid; only
         // the container reader, which needs a class object as root, refuses it.
         return Damaged{w.take(), 17};
     },
     Reader::Container, ErrorCode::WrongShape, "root object is a string"},
    {"RandomBytes",
     [] {
         std::string bytes(256, '\0');
         // A fixed seed gives the same bytes on every run, so a failure can be repeated. The
         // unsigned arithmetic wraps at 32 bits by definition, and the top byte is used because
         // the low bits of such a generator repeat quickly.
         std::uint32_t state = 12345;
         for (char& c : bytes) {
             state = state * 1664525u + 1013904223u;
             c = static_cast<char>(state >> 24);
         }
         // A stream starts with a header record of kind 0. Setting another value here makes the
         // very first byte wrong, so the expected offset is 0 whatever the generator produced.
         bytes[0] = 0x42;
         return Damaged{bytes, 0};
     },
     Reader::Graph, ErrorCode::BadRecord, "not an [MS-NRBF] stream"},
    {"NestedTooDeep",
     [] {
         static constexpr nrbf::MemberSpec members[] = {{"next", {BinaryType::Object}}};
         StreamWriter w;
         w.header(1);
         w.library(2, "L");
         std::size_t at = 0;
         // Each node is written in place as the next member of the one before, so nesting grows by
         // one per record. With a limit of 64 the loop writes 69 nodes, and the error must name
         // the 65th, not the deepest.
         for (int depth = 1; depth <= nrbf::kMaxDepth + 5; ++depth) {
             if (depth == nrbf::kMaxDepth + 1) at = here(w);
             w.classWithMembersAndTypes(depth, "Node", members, 2);
         }
         w.nulls(1);
         w.messageEnd();
         return Damaged{w.take(), at};
     },
     Reader::Graph, ErrorCode::TooLarge, "more than 64 deep"},
    {"SlotThatIsTheContainerItself",
     [] {
         StreamWriter w;
         test::containerStart(w);
         test::slotArray(w, 1);
         // The reference resolves, since object 1 is the container, so the graph is sound. The
         // offset is 87, the record of the object that has the wrong class, and not the place of
         // the reference.
         w.reference(1);
         w.messageEnd();
         return Damaged{w.take(), 87};
     },
     Reader::Container, ErrorCode::WrongShape, "entry 0 of 'SavedSlots' is an object of class 'ItemContainerSaveData'"},
    {"UnknownClassId",
     [] {
         StreamWriter w;
         w.header(1);
         w.record(RecordType::ClassWithId);
         w.int32(1);
         // Past the kind and the object's own id, so offset 22. A record by class id carries no
         // layout of its own, so without class 77 the reader cannot tell what would follow.
         const std::size_t at = here(w);
         w.int32(77);
         w.messageEnd();
         return Damaged{w.take(), at};
     },
     Reader::Graph, ErrorCode::UnresolvedReference, "class id 77"},
    {"UnknownLibraryId",
     [] {
         StreamWriter w;
         w.header(1);
         test::classInfo(w, RecordType::ClassWithMembers, 1, "C", {});
         // In this kind of record the library id comes straight after the member names. With no
         // members, the id sits at 17 + 1 + 4 + 2 + 4 = 28.
         const std::size_t at = here(w);
         w.int32(9);
         w.messageEnd();
         return Damaged{w.take(), at};
     },
     Reader::Graph, ErrorCode::UnresolvedReference, "library id 9"},
    {"MissingRootObject",
     [] {
         StreamWriter w;
         // The header promises object 5 but the stream only holds object 1. The root id follows
         // the kind byte of the header, hence offset 1, though the fault shows only once the
         // stream has ended.
         w.header(5);
         w.string(1, "x");
         w.messageEnd();
         return Damaged{w.take(), 1};
     },
     Reader::Graph, ErrorCode::UnresolvedReference, "root object id 5"},
    {"BytesAfterTheEnd",
     [] {
         const std::string bytes = fixture("inventory_all_null.dat");
         // The fixture is valid up to its last byte, so the offset of the added byte equals the
         // old size.
         return Damaged{bytes + "x", bytes.size()};
     },
     Reader::Container, ErrorCode::TrailingBytes, "1 bytes follow"},
    {"InvalidUtf8",
     [] {
         StreamWriter w;
         w.header(1);
         // Skips the kind byte and the four id bytes to reach the length prefix of the text. The
         // string is blamed as a whole, not the byte inside it that is wrong: 0xc3 opens a two
         // byte sequence, and 0x28 cannot continue one.
         const std::size_t at = here(w) + 5;
         w.string(1, "\xc3\x28");
         w.messageEnd();
         return Damaged{w.take(), at};
     },
     Reader::Graph, ErrorCode::BadString, "not valid UTF-8"},
    {"NullRunPastTheArrayEnd",
     [] {
         StreamWriter w;
         test::containerStart(w);
         test::slotArray(w, 3);
         // The array is still empty here, so all 3 places are open, and a run of 5 would spill
         // over its end. It must be refused, not cut to fit.
         const std::size_t at = here(w);
         w.nulls(5);
         w.messageEnd();
         return Damaged{w.take(), at};
     },
     Reader::Container, ErrorCode::BadRecord, "a run of 5 nulls where only 3"},
    {"NullRunOverAPrimitiveMember",
     [] {
         static constexpr nrbf::MemberSpec members[] = {{"a", {BinaryType::Object}},
                                                        {"b", {BinaryType::Primitive, PrimitiveType::Int32}}};
         StreamWriter w;
         w.header(1);
         w.library(2, "L");
         w.classWithMembersAndTypes(1, "C", members, 2);
         // Member a may be null, but b is an Int32 whose four bytes stand bare in the stream, so
         // it has no way to be null. The run reaches over both and is blamed at its own record.
         const std::size_t at = here(w);
         w.nulls(2);
         w.messageEnd();
         return Damaged{w.take(), at};
     },
     Reader::Graph, ErrorCode::BadRecord, "covers a primitive member"},
    {"UnknownVersion",
     [] {
         std::string bytes = fixture("inventory_all_null.dat");
         // Header layout: kind at 0, root id at 1, header id at 5, major version at 9, minor at
         // 13. Numbers are little endian, so changing the low byte of the major version turns 1.0
         // into 2.0.
         bytes[9] = 2;
         return Damaged{bytes, 9};
     },
     Reader::Graph, ErrorCode::BadRecord, "version 2.0"},
    {"MemberOfAnotherType",
     [] {
         static constexpr nrbf::MemberSpec members[] = {{"NameSave", {BinaryType::String}},
                                                        {"x", {BinaryType::Primitive, PrimitiveType::Double}},
                                                        {"y", {BinaryType::Primitive, PrimitiveType::Single}},
                                                        {"z", {BinaryType::Primitive, PrimitiveType::Single}},
                                                        {"scene", {BinaryType::String}}};
         StreamWriter w;
         positionStart(w, members);
         w.nulls(1);
         // Eight zero bytes serve as the Double 0.0. Writing the full width keeps the stream well
         // formed, so only the check of member types can fail.
         test::int64(w, 0);
         w.single(0);
         w.single(0);
         w.nulls(1);
         w.messageEnd();
         return Damaged{w.take(), 87};
     },
     Reader::Position, ErrorCode::WrongShape, "member 'x' is a Double; expected Single"},
    {"MissingMember",
     [] {
         StreamWriter w;
         // Drops scene, and the four values below match the four members left. The graph reads
         // without error, and the position reader then blames the class record.
         positionStart(w, std::span(kPositionMembers).first(4));
         w.nulls(1);
         w.single(0);
         w.single(0);
         w.single(0);
         w.messageEnd();
         return Damaged{w.take(), 87};
     },
     Reader::Position, ErrorCode::WrongShape, "has no member 'scene'"},
    {"SavedSlotsIsNull",
     [] {
         StreamWriter w;
         w.header(1);
         w.library(2, kSaveLibraryName);
         // The member is declared as an array of slots from library 2, exactly as the reader
         // expects, so only its null value is at fault.
         static constexpr nrbf::MemberSpec members[] = {
             {"SavedSlots", {BinaryType::Class, PrimitiveType::None, kItemSlotArrayClass, 2}}};
         w.classWithMembersAndTypes(1, kItemContainerClass, members, 2);
         w.nulls(1);
         w.messageEnd();
         return Damaged{w.take(), 87};
     },
     Reader::Container, ErrorCode::WrongShape, "member 'SavedSlots' is null"},
    {"AmountIsAString",
     [] {
         static constexpr nrbf::MemberSpec members[] = {{"ItemID", {BinaryType::String}},
                                                        {"Amount", {BinaryType::String}}};
         StreamWriter w;
         test::containerStart(w);
         test::slotArray(w, 1);
         w.reference(4);
         // The slot is written after the array that refers to it, and its own record is blamed,
         // not the container. Its class describes itself consistently, so the strings parse and
         // only the expected type of Amount is violated.
         const std::size_t at = here(w);
         w.classWithMembersAndTypes(4, kItemSlotClass, members, 2);
         w.string(5, "medkit");
         w.string(6, "3");
         w.messageEnd();
         return Damaged{w.take(), at};
     },
     Reader::Container, ErrorCode::WrongShape, "member 'Amount' is a string; expected Int32"},
    {"TwoMembersOfOneName",
     [] {
         StreamWriter w;
         w.header(1);
         // No values follow the names, so the repeated name must be found while the class
         // description is read. The whole record is blamed, at offset 17.
         const std::size_t at = here(w);
         test::classInfo(w, RecordType::SystemClassWithMembers, 1, "C", {"x", "y", "x"});
         return Damaged{w.take(), at};
     },
     Reader::Graph, ErrorCode::BadRecord, "two members named 'x'"},
    {"ReferenceToIdZero",
     [] {
         StreamWriter w;
         test::containerStart(w);
         test::slotArray(w, 1);
         const std::size_t at = here(w);
         // Unlike an unknown id, which might still turn up later, 0 is refused on sight. The
         // stream ends here without a message end, so a reader that waited would report EndOfInput
         // instead.
         w.reference(0);
         return Damaged{w.take(), at};
     },
     Reader::Graph, ErrorCode::BadRecord, "object id 0"},
    {"ValueRecordOnItsOwn",
     [] {
         StreamWriter w;
         w.header(1);
         const std::size_t at = here(w);
         // A reference is only a value inside an object or array. Here it stands at the top level,
         // where it is refused whatever id it holds.
         w.reference(1);
         return Damaged{w.take(), at};
     },
     Reader::Graph, ErrorCode::BadRecord, "where an object record was expected"},
    {"MethodCall",
     [] {
         StreamWriter w;
         w.header(1);
         const std::size_t at = here(w);
         // The kind byte alone is enough: the reader must turn the record away by its kind,
         // without trying to read its contents.
         w.record(RecordType::MethodCall);
         return Damaged{w.take(), at};
     },
     Reader::Graph, ErrorCode::BadRecord, "method call"},
    // Class records that leave their member types out.
    {"LeftOutTypesWithAMemberMore",
     [] {
         StreamWriter w;
         test::containerStart(w, test::Types::LeftOut);
         test::slotArray(w, 1);
         w.reference(4);
         // Without types in the stream the reader has to take them from the known class, and a
         // third member has none there. The class record is refused before its values, which could
         // not be told apart.
         const std::size_t at = here(w);
         test::classInfo(w, RecordType::ClassWithMembers, 4, kItemSlotClass, {"ItemID", "Amount", "Quality"});
         w.int32(2);
         w.nulls(1);
         w.int32(1);
         w.int32(1);
         w.messageEnd();
         return Damaged{w.take(), at};
     },
     Reader::Container, ErrorCode::UnknownLayout,
     "class 'ItemSlotSaveData' leaves its member types out and has 3 members, but the known class has 2"},
    {"LeftOutTypesWithAMemberLess",
     [] {
         StreamWriter w;
         // An empty list writes a class with no members, against the five known ones. Nothing
         // follows the record, so it must be refused from its description alone.
         positionStart(w, {}, test::Types::LeftOut);
         return Damaged{w.take(), 87};
     },
     Reader::Position, ErrorCode::UnknownLayout, "has 0 members, but the known class has 5"},
    {"LeftOutTypesOfAMemberOfAnotherName",
     [] {
         StreamWriter w;
         test::containerStart(w, test::Types::LeftOut);
         test::slotArray(w, 1);
         w.reference(4);
         const std::size_t at = here(w);
         // The count of two matches the known class, so this gets past the check that the two
         // cases above fail and is caught by the member's name.
         test::classInfo(w, RecordType::ClassWithMembers, 4, kItemSlotClass, {"ItemID", "Count"});
         w.int32(2);
         w.nulls(1);
         w.int32(1);
         w.messageEnd();
         return Damaged{w.take(), at};
     },
     Reader::Container, ErrorCode::UnknownLayout, "has a member 'Count' that the known class does not have"},
    {"LeftOutTypesOfAnUnknownClass",
     [] {
         StreamWriter w;
         test::containerStart(w);
         test::slotArray(w, 1);
         w.reference(4);
         test::classInfo(w, RecordType::ClassWithMembers, 4, "ItemSlot", {"ItemID", "Amount"});
         w.int32(2);
         // For a class it does not know, the reader expects every member to be a record of its
         // own. The string is one, so ItemID passes and the error moves on to Amount.
         w.string(5, "axe");
         const std::size_t at = here(w);
         w.int32(0); // a bare amount, which only a reader that knows the class can take
         w.messageEnd();
         return Damaged{w.take(), at};
     },
     Reader::Container, ErrorCode::BadRecord,
     "class 'ItemSlot' leaves its member types out and is not a known class, so its member 'Amount' "
     "must be a value record"},
    {"NullRunOverAKnownPrimitiveMember",
     [] {
         StreamWriter w;
         test::containerStart(w, test::Types::LeftOut);
         test::slotArray(w, 1);
         w.reference(4);
         // The stream does not say that Amount is an Int32; the reader knows it only from the
         // known class. The ban on nulls over primitive members must hold for such borrowed types
         // too.
         test::slotClass(w, 4, 2, test::Types::LeftOut);
         const std::size_t at = here(w);
         w.nulls(2);
         w.messageEnd();
         return Damaged{w.take(), at};
     },
     Reader::Container, ErrorCode::BadRecord, "covers a primitive member of class 'ItemSlotSaveData'"},
};

// Instantiated cases are listed under Nrbf/DamagedStreams, while the plain TESTs below form a
// suite named DamagedStreams, so the two do not clash.
class DamagedStreams : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedStreams, FailWithTheirOwnError) {
    const DamageCase& c = GetParam();
    const Damaged damaged = c.build();
    nrbf::Error error;
    bool read = false;
    switch (c.reader) {
    case Reader::Graph: read = nrbf::readGraph(damaged.bytes, &error).has_value(); break;
    case Reader::Position: read = readSavedPosition(damaged.bytes, &error).has_value(); break;
    case Reader::Container: read = readItemContainer(damaged.bytes, &error).has_value(); break;
    }
    // Stops here if the stream was accepted, since the error would then hold nothing worth
    // comparing. The three checks after it all run, so one failure shows code, offset and message
    // together.
    ASSERT_FALSE(read);
    EXPECT_EQ(error.code, c.code) << error.describe();
    EXPECT_EQ(error.offset, damaged.offset) << error.describe();
    EXPECT_NE(error.what.find(c.says), std::string::npos) << error.describe();
}

INSTANTIATE_TEST_SUITE_P(Nrbf, DamagedStreams, testing::ValuesIn(kDamaged),
                         [](const auto& info) { return std::string(info.param.name); });

// These must be complete, valid streams, since the truncation test expects every shorter prefix to
// fail for lack of input and nothing else.
const char* const kFixtureFiles[] = {
    "save_1.5_0_-3.25.bot",          "save_extremes.bot",
    "inventory_20_slots_0_and_5.dat", "inventory_repeated_id.dat",
    "inventory_zero_slots.dat",       "inventory_300_slots_last_filled.dat",
    "inventory_unicode_long_empty_null_id.dat", "inventory_all_null.dat",
    "typesomitted_save_7.25_-1_0.5.bot",        "typesomitted_inventory_3_slots.dat",
};

// Cut anywhere (so at every record boundary too), a stream says it ends early, and where.
TEST(DamagedStreams, EveryTruncationEndsEarly) {
    for (const char* file : kFixtureFiles) {
        const std::string bytes = fixture(file);
        ASSERT_FALSE(bytes.empty()) << file;
        // Runs from the empty stream to one byte short of the whole file; the full length is left
        // out because it reads correctly.
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            nrbf::Error error;
            const std::string_view cut = std::string_view(bytes).substr(0, length);
            // The save classes are passed in because some of the files leave their member types
            // out. Without them those files could fail with another error than EndOfInput.
            ASSERT_FALSE(nrbf::readGraph(cut, &error, saveRecordClasses())) << file << " " << length;
            EXPECT_EQ(error.code, ErrorCode::EndOfInput) << file << " cut at " << length << ": " << error.describe();
            // The offset may lie before the cut, as when a length claims more than is left, but
            // never past the bytes the reader was given.
            EXPECT_LE(error.offset, length) << file;
        }
    }
}

TEST(DamagedStreams, LongNullRunsStayRunsInTheGraph) {
    StreamWriter w;
    test::containerStart(w);
    test::slotArray(w, INT_MAX);
    w.nulls(INT_MAX);
    w.messageEnd();
    const auto graph = nrbf::readGraph(w.bytes());
    ASSERT_TRUE(graph);
    // The array has id 3. Its size counts every null while the storage holds one run, which is
    // what lets two billion nulls fit in a few bytes.
    const nrbf::ArrayObject& array = *graph->find(3)->asArray();
    EXPECT_EQ(array.elements.size(), static_cast<std::uint32_t>(INT_MAX));
    EXPECT_EQ(array.elements.runs().size(), 1u);
}

TEST(DamagedStreams, ItemIdsUpToTheirLimitAreRead) {
    // Pins the limit to the numbers used below, so that changing it stops the build here and the
    // streams stay exactly at the limit: 1024 ids of 65536 bytes, 67108864 in all.
    static_assert(kMaxItemIdTextBytes == 1024 * 65536);
    // Covers both ways of sharing: separate slots that refer to one id text, and one slot object
    // that every entry refers to. The text counts once per entry either way.
    for (const bool oneSlotObject : {false, true}) {
        nrbf::Error error;
        const auto container = readItemContainer(test::sharedIdContainer(1024, 65536, oneSlotObject), &error);
        ASSERT_TRUE(container) << error.describe();
        ASSERT_EQ(container->SavedSlots.size(), 1024u);
        EXPECT_EQ(container->SavedSlots.back()->ItemID, std::string(65536, 'x'));
    }
}

TEST(DamagedStreams, CyclesReadWithoutLooping) {
    static constexpr nrbf::MemberSpec members[] = {{"next", {BinaryType::Object}}};
    StreamWriter w;
    w.header(1);
    w.library(2, "L");
    w.classWithMembersAndTypes(1, "Node", members, 2);
    w.reference(2);
    // Object 2 reuses the class of object 1, and its next member points back at object 1. The
    // first reference is resolved forwards and the second backwards.
    w.classWithId(2, 1);
    w.reference(1);
    w.messageEnd();
    const auto graph = nrbf::readGraph(w.bytes());
    ASSERT_TRUE(graph);
    const nrbf::Object* second = graph->deref(*graph->member(*graph->root().asClass(), "next"));
    // Compares addresses, not contents: following next twice must arrive at the root object itself
    // and not at a copy.
    EXPECT_EQ(graph->deref(*graph->member(*second->asClass(), "next")), &graph->root());
}

} // namespace
} // namespace grim
