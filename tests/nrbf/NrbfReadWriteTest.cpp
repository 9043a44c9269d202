// The save records against the reference streams (read with the listed content, written byte for byte),
// and the reader against streams that other conforming writers could produce.
#include <bit>
#include <cstdint>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "NrbfTestSupport.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/SaveRecords.h"

namespace grim {
namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::RecordType;
using test::fixture;
using namespace std::string_literals;

// ---------------------------------------------------------------------------------------------------
// Reference streams

using Content = std::variant<SavedPosition, ItemContainerSaveData>;

// Two kinds of test share this code. Table rows pair a stored stream with the record it holds:
// reading must give that record, and writing that record must give the stored bytes, so reader and
// writer are each held to the file and not just to each other. The remaining tests build streams
// in memory with StreamWriter and the test helpers, then read them as a save record or as a bare
// object graph. In those, the order of the writer calls is the layout of the stream, and an id
// given to a record must match the references to it.
struct FixtureCase {
    const char* file;
    Content content;
};

// The optional return type lets filled slots stand beside std::nullopt in the braced slot lists.
std::optional<ItemSlotSaveData> slot(std::string id, std::int32_t amount) { return ItemSlotSaveData{id, amount}; }

// All `count` slots start empty and only the listed indexes are filled: slots(20, ...) with
// entries for 0 and 5 leaves 18 empty. An index must be below `count`, because operator[] does not
// check it.
ItemContainerSaveData slots(std::size_t count, std::initializer_list<std::pair<std::size_t, ItemSlotSaveData>> filled) {
    ItemContainerSaveData data;
    data.SavedSlots.resize(count);
    for (const auto& [index, value] : filled) data.SavedSlots[index] = value;
    return data;
}

// In UTF-8 this is 207 bytes for 104 characters, two bytes for each Cyrillic letter and one for
// the underscore. A length counted in characters would fit the one-byte prefix, which ends at 127;
// the right length needs a second prefix byte.
std::string cyrillicId() {
    std::string id = "нож_";
    for (int i = 0; i < 100; ++i) id += "ж";
    return id;
}

// The values sit at edges of the format: -0, the largest finite float and the smallest normal one,
// and a null id next to an empty one, which must stay different. The 299 empty slots before the
// last filled one are more than a one-byte run count can hold (255).
const FixtureCase kFixtures[] = {
    {"save_1.5_0_-3.25.bot", SavedPosition{"13", 1.5f, 0.0f, -3.25f, std::nullopt}},
    {"save_extremes.bot", SavedPosition{"13", -0.0f, 3.4028235e38f, 1.17549435e-38f, std::nullopt}},
    {"inventory_20_slots_0_and_5.dat", slots(20, {{0, {"medkit", 3}}, {5, {"ammo_rifle", 7}}})},
    {"inventory_repeated_id.dat",
     ItemContainerSaveData{{slot("bandage", 1), slot("bandage", 2), std::nullopt, slot("bandage", 5)}}},
    {"inventory_zero_slots.dat", ItemContainerSaveData{}},
    {"inventory_300_slots_last_filled.dat", slots(300, {{299, {"last", 1}}})},
    {"inventory_unicode_long_empty_null_id.dat",
     ItemContainerSaveData{{slot(cyrillicId(), 2147483647), slot("", -5), ItemSlotSaveData{std::nullopt, 1}}}},
    {"inventory_all_null.dat", ItemContainerSaveData{{std::nullopt, std::nullopt}}},
};

// Holds no state. Both TEST_P bodies of this suite run once for each row of kFixtures.
class Fixtures : public testing::TestWithParam<FixtureCase> {};

// googletest accepts only letters, digits and underscores in a parameter name, so
// save_1.5_0_-3.25.bot becomes save_1_5_0__3_25_bot. File names must still differ after this
// replacement, since duplicate test names are rejected.
std::string fixtureName(const testing::TestParamInfo<FixtureCase>& info) {
    std::string name = info.param.file;
    // The cast to unsigned char is needed because std::isalnum is undefined for negative values,
    // which bytes above 127 have where char is signed.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// Floats compared by their bits, so that -0 and 0 differ.
void expectSamePosition(const SavedPosition& actual, const SavedPosition& expected) {
    EXPECT_EQ(actual.NameSave, expected.NameSave);
    // For -0.0f and 0.0f the bits are 0x80000000 and 0, while == calls the two equal.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(actual.x), std::bit_cast<std::uint32_t>(expected.x));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(actual.y), std::bit_cast<std::uint32_t>(expected.y));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(actual.z), std::bit_cast<std::uint32_t>(expected.z));
    EXPECT_EQ(actual.scene, expected.scene);
}

// The alternative held in `content` decides which read function is called; the file name plays no
// part. The ASSERT macros return from this function only, so it has to be void, and a caller that
// did more work afterwards would carry on after a failure.
void expectReadsAsListed(const FixtureCase& c) {
    const std::string bytes = fixture(c.file);
    // `fixture` returns an empty string when the file cannot be opened, so a missing file is
    // reported here and not as a reading error.
    ASSERT_FALSE(bytes.empty());
    nrbf::Error error;
    if (const auto* position = std::get_if<SavedPosition>(&c.content)) {
        const auto read = readSavedPosition(bytes, &error);
        ASSERT_TRUE(read) << error.describe();
        expectSamePosition(*read, *position);
    } else {
        const auto read = readItemContainer(bytes, &error);
        ASSERT_TRUE(read) << error.describe();
        EXPECT_EQ(*read, std::get<ItemContainerSaveData>(c.content));
    }
}

TEST_P(Fixtures, ReadsWithTheListedContent) { expectReadsAsListed(GetParam()); }

// Writes the record from the table, not one that was read before, so a mistake in the reader
// cannot cancel out one in the writer.
TEST_P(Fixtures, WriterProducesTheSameBytes) {
    const std::string expected = fixture(GetParam().file);
    const std::string written = std::visit(
        [](const auto& record) {
            // The lambda is instantiated for both alternatives, so the branch has to be chosen at
            // compile time: with a plain `if`, each record type would also have to compile as the
            // argument of the other write function.
            if constexpr (std::is_same_v<std::decay_t<decltype(record)>, SavedPosition>)
                return writeSavedPosition(record);
            else
                return writeItemContainer(record);
        },
        GetParam().content);
    EXPECT_EQ(written, expected);
}

// Full test names look like Nrbf/Fixtures.WriterProducesTheSameBytes/inventory_all_null_dat, which
// is the form a test filter needs.
INSTANTIATE_TEST_SUITE_P(Nrbf, Fixtures, testing::ValuesIn(kFixtures), fixtureName);

// Streams of another writer that leaves member types out of class records: read, never written so.
const FixtureCase kTypesOmittedFixtures[] = {
    {"typesomitted_save_7.25_-1_0.5.bot", SavedPosition{"13", 7.25f, -1.0f, 0.5f, std::nullopt}},
    {"typesomitted_inventory_3_slots.dat",
     ItemContainerSaveData{{slot("axe", 1), std::nullopt, slot("flare", 4)}}},
};

// Rows placed in `Fixtures` would also go through the byte comparison with the writer, which
// writes the types; this suite only reads.
class TypesOmittedFixtures : public testing::TestWithParam<FixtureCase> {};

TEST_P(TypesOmittedFixtures, ReadsWithTheListedContent) { expectReadsAsListed(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Nrbf, TypesOmittedFixtures, testing::ValuesIn(kTypesOmittedFixtures), fixtureName);

// Looks at the graph because the finished record cannot show sharing: three slots with equal texts
// compare the same whether the text is stored once or three times.
TEST(NrbfGraph, RepeatedItemIdIsOneStringObject) {
    const auto graph = nrbf::readGraph(fixture("inventory_repeated_id.dat"));
    ASSERT_TRUE(graph);
    std::vector<std::int32_t> idTargets;
    int strings = 0;
    for (const nrbf::Object& object : graph->objects()) {
        if (object.asString()) ++strings;
        // `c` is null for strings and arrays, so it must be tested before layoutOf dereferences
        // it.
        if (const auto* c = object.asClass(); c && graph->layoutOf(*c).name == "ItemSlotSaveData")
            idTargets.push_back(graph->member(*c, "ItemID")->referenceId());
    }
    EXPECT_EQ(strings, 1);
    // Stops the test when slots are missing, because the lines below index three entries. The file
    // has four slots, but the empty one is no class object.
    ASSERT_EQ(idTargets.size(), 3u);
    EXPECT_EQ(idTargets[0], idTargets[1]);
    EXPECT_EQ(idTargets[0], idTargets[2]);
    EXPECT_EQ(*graph->find(idTargets[0])->asString(), "bandage");
}

// A save the game writes reads back as the same record, whatever the texts and counts.
TEST(SaveRecords, RoundTripsWhatTheGameWrites) {
    ItemContainerSaveData container;
    // Gives three empty slots, then one filled slot in every seven with six empty ones between,
    // and at the end 591 to 599 filled without a gap. The 93 filled slots share six texts, one
    // with a quote and a backslash, so most ids are repeats; the amounts are negative.
    for (int i = 0; i < 600; ++i)
        if (i % 7 == 3 || i > 590)
            container.SavedSlots.push_back(slot(i % 2 ? "a\"b\\c" : "ammo:" + std::to_string(i % 5), -i));
        else
            container.SavedSlots.push_back(std::nullopt);
    // A failed read gives an empty optional, which never equals a record, so it fails here without
    // a check of its own.
    EXPECT_EQ(readItemContainer(writeItemContainer(container)), container);

    // 1e-45f rounds to the smallest positive float, with the bits 1, and would become 0 if
    // subnormals were flushed. The name is null and the scene set, the reverse of the stored
    // streams.
    const SavedPosition position{std::nullopt, 1e-45f, -2.0f, 7.25f, "13"};
    EXPECT_EQ(readSavedPosition(writeSavedPosition(position)), position);
}

// ---------------------------------------------------------------------------------------------------
// Streams another conforming writer could produce for the same records

TEST(NrbfReader, TakesMembersByNameInAnyOrderAndIgnoresExtraOnes) {
    // The values below must be written in this order. `extra` is unknown to the save record, yet
    // its eight bytes have to be consumed, or `y` would be read from the wrong place.
    static constexpr nrbf::MemberSpec members[] = {
        {"z", {BinaryType::Primitive, PrimitiveType::Single}}, {"scene", {BinaryType::String}},
        {"extra", {BinaryType::Primitive, PrimitiveType::Int64}}, {"y", {BinaryType::Primitive, PrimitiveType::Single}},
        {"NameSave", {BinaryType::String}},                   {"x", {BinaryType::Primitive, PrimitiveType::Single}}};
    nrbf::StreamWriter w;
    w.header(1);
    // The record is accepted although it belongs to another library. The id 7 is free to choose,
    // as long as the class record names the same one.
    w.library(7, "OtherModule, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null");
    w.classWithMembersAndTypes(1, "SaveAndLove+StringName", members, 7);
    w.single(3.0f);
    w.string(5, "level2");
    test::int64(w, 99);
    w.single(2.0f);
    w.reference(5); // the same string object as `scene`
    w.single(1.0f);
    w.messageEnd();

    nrbf::Error error;
    const auto read = readSavedPosition(w.bytes(), &error);
    ASSERT_TRUE(read) << error.describe();
    EXPECT_EQ(*read, (SavedPosition{"level2", 1.0f, 2.0f, 3.0f, "level2"}));
}

// A class the reader does not know (the game's own classes without types take the game's layouts).
TEST(NrbfReader, ReadsAClassRecordWithoutTypesWhoseValuesCarryTheirOwn) {
    nrbf::StreamWriter w;
    w.header(1);
    w.library(2, "Grimlight");
    // This record kind has no type table, so every value after it has to be a record that says
    // what it is.
    test::classInfo(w, RecordType::ClassWithMembers, 1, "SpawnPoint", {"NameSave", "x", "y", "z", "scene"});
    // The library id ends the class record; `classInfo` stops after the member names.
    w.int32(2);
    w.string(3, "13");
    for (float v : {4.0f, 5.0f, 6.0f}) {
        // Without this marker and type byte the reader would take the first byte of the float for
        // a record type.
        test::typedPrimitive(w, PrimitiveType::Single);
        w.single(v);
    }
    w.nulls(1);
    w.messageEnd();

    nrbf::Error error;
    const auto graph = nrbf::readGraph(w.bytes(), &error, saveRecordClasses());
    ASSERT_TRUE(graph) << error.describe();
    const nrbf::ClassObject& point = *graph->root().asClass();
    EXPECT_EQ(*graph->deref(*graph->member(point, "NameSave"))->asString(), "13");
    for (const auto& [name, value] : {std::pair{"x", 4.0f}, {"y", 5.0f}, {"z", 6.0f}}) {
        EXPECT_TRUE(graph->member(point, name)->isPrimitive(PrimitiveType::Single)) << name;
        EXPECT_EQ(graph->member(point, name)->asSingle(), value) << name;
    }
    EXPECT_TRUE(graph->member(point, "scene")->isNull());
}

// Slots inline in an object array, a library record just before its first use, forward references,
// single null records instead of runs, and a second full class record for the same class.
TEST(NrbfReader, ReadsAContainerLaidOutDifferently) {
    // SavedSlots is declared as a plain object array here, not as an array of the slot class.
    static constexpr nrbf::MemberSpec rootMembers[] = {{"SavedSlots", {BinaryType::ObjectArray}}};
    nrbf::StreamWriter w;
    // The root id has to be the id of the container's class record, which need not be 1.
    w.header(100);
    w.library(50, "Grimlight");
    w.classWithMembersAndTypes(100, "ItemContainerSaveData", rootMembers, 50);
    w.reference(200); // forward
    // The five entries are an inline slot, two single nulls, a second inline slot and a reference
    // to that one. The library record between them takes up no entry.
    test::singleArray(w, RecordType::ArraySingleObject, 200, 5);
    test::slotClass(w, -1, 50); // inline, negative id: never referred to
    w.reference(300);       // forward, to a string written at the top level
    w.int32(4);
    w.nulls(1);
    w.nulls(1);
    w.library(51, "Other");
    // Repeats the class name and type table under another library, where a short record pointing
    // back to the first slot would also do. Both have to be read as slots.
    test::slotClass(w, 400, 51);
    w.nulls(1);
    w.int32(-2);
    // Entries four and five are the same object, so the expected record lists a slot with null id
    // and amount -2 twice.
    w.reference(400);
    w.string(300, "torch");
    w.messageEnd();

    nrbf::Error error;
    const auto read = readItemContainer(w.bytes(), &error);
    ASSERT_TRUE(read) << error.describe();
    EXPECT_EQ(*read, (ItemContainerSaveData{{slot("torch", 4), std::nullopt, std::nullopt,
                                             ItemSlotSaveData{std::nullopt, -2}, ItemSlotSaveData{std::nullopt, -2}}}));
}

// One stream with every record kind a class graph can use.
TEST(NrbfReader, ReadsEveryRecordKind) {
    // The values after the class record follow this table one by one, inline or as references to
    // objects written later. The table already names library 3 for the points, although the record
    // of that library comes only with the first point.
    const nrbf::MemberSpec members[] = {
        {"i32", {BinaryType::Primitive, PrimitiveType::Int32}},
        {"text", {BinaryType::String}},
        {"boxed", {BinaryType::Object}},
        {"grid", {BinaryType::Object}},
        {"list", {BinaryType::SystemClass, PrimitiveType::None, "System.Collections.Generic.List`1[[System.String]]"}},
        {"point", {BinaryType::Class, PrimitiveType::None, "Point", 3}},
        {"point2", {BinaryType::Class, PrimitiveType::None, "Point", 3}},
        {"objects", {BinaryType::ObjectArray}},
        {"bytes", {BinaryType::PrimitiveArray, PrimitiveType::Byte}},
        {"jagged", {BinaryType::Object}},
        {"offset", {BinaryType::Object}},
        {"dec", {BinaryType::Primitive, PrimitiveType::Decimal}},
        {"ch", {BinaryType::Primitive, PrimitiveType::Char}},
        {"tuple", {BinaryType::Object}},
        {"cube", {BinaryType::Object}},
    };
    nrbf::StreamWriter w;
    w.header(1);
    w.library(2, "Kitchen");
    w.classWithMembersAndTypes(1, "Sink", members, 2);
    w.int32(-7);
    w.string(10, "hello");
    // A member declared as Object can hold anything, so a primitive in it has to bring its own
    // type. The bits of 2.5 follow, low half first.
    test::typedPrimitive(w, PrimitiveType::Double);
    test::int64(w, std::bit_cast<std::uint64_t>(2.5));
    w.reference(20);
    w.reference(30);
    w.library(3, "Geometry"); // right before the first object of that library, inside a member value
    test::classInfo(w, RecordType::ClassWithMembers, 40, "Point", {"px", "py"});
    w.int32(3);
    test::typedPrimitive(w, PrimitiveType::Single);
    w.single(1.0f);
    test::typedPrimitive(w, PrimitiveType::Single);
    w.single(2.0f);
    // Object -41 takes class name, member names and library from object 40. That class has no
    // types, so the values here need their own markers again.
    w.classWithId(-41, 40);
    test::typedPrimitive(w, PrimitiveType::Single);
    w.single(3.0f);
    w.nulls(1);
    w.reference(50);
    w.reference(60);
    w.reference(70);
    w.reference(80);
    // A Decimal travels as length-prefixed text. It has no type marker, because the table has
    // already given the type.
    w.lengthPrefixed("-12.5");
    // A Char is the bare UTF-8 bytes of one character, here two, without a length.
    w.raw("ж");
    w.reference(90);
    w.reference(95);

    const std::int32_t gridLengths[] = {2, 3};
    w.binaryArray(20, nrbf::ArrayShape::Rectangular, gridLengths, {}, {BinaryType::Primitive, PrimitiveType::Int16});
    // Writes 1 to 6 as Int16, low byte first, filling two rows of three.
    for (int i = 1; i <= 6; ++i) {
        w.byte(static_cast<std::uint8_t>(i));
        w.byte(0);
    }
    static constexpr nrbf::MemberSpec listMembers[] = {{"_items", {BinaryType::StringArray}},
                                                       {"_size", {BinaryType::Primitive, PrimitiveType::Int32}},
                                                       {"_version", {BinaryType::Primitive, PrimitiveType::Int32}}};
    // A system class record has no library id, so the type table follows the member names
    // directly. Names and types come from two separate lists, which must keep the same order.
    test::classInfo(w, RecordType::SystemClassWithMembersAndTypes, 30,
                    "System.Collections.Generic.List`1[[System.String]]", {"_items", "_size", "_version"});
    w.typeTable(listMembers);
    w.reference(31);
    w.int32(3);
    w.int32(0);
    // Five entries: the text, a reference to it and three nulls in two records. `_size` says 3,
    // and the graph keeps both numbers as written.
    test::singleArray(w, RecordType::ArraySingleString, 31, 5);
    w.string(32, "a");
    w.reference(32);
    w.nulls(2);
    w.nulls(1);
    test::singleArray(w, RecordType::ArraySingleObject, 50, 300);
    // 298 nulls need the long run form. With the boxed Int64 and the reference they make up the
    // 300 entries.
    w.nulls(298);
    test::typedPrimitive(w, PrimitiveType::Int64);
    test::int64(w, 9);
    w.reference(1); // a cycle back to the root
    test::singleArray(w, RecordType::ArraySinglePrimitive, 60, 3);
    w.byte(static_cast<std::uint8_t>(PrimitiveType::Byte));
    // The explicit length is needed because the data starts with a zero byte, where a plain
    // literal would end.
    w.raw(std::string("\x00\x7f\xff", 3));
    const std::int32_t jaggedLengths[] = {2};
    w.binaryArray(70, nrbf::ArrayShape::Jagged, jaggedLengths, {}, {BinaryType::PrimitiveArray, PrimitiveType::Int32});
    w.reference(71);
    w.nulls(1);
    test::singleArray(w, RecordType::ArraySinglePrimitive, 71, 2);
    w.byte(static_cast<std::uint8_t>(PrimitiveType::Int32));
    w.int32(5);
    w.int32(6);
    // Two entries with lower bound 5 stand for the indexes 5 and 6.
    const std::int32_t offsetLengths[] = {2}, offsetBounds[] = {5};
    w.binaryArray(80, nrbf::ArrayShape::SingleOffset, offsetLengths, offsetBounds, {BinaryType::String});
    w.string(81, "x");
    w.reference(10);
    test::classInfo(w, RecordType::SystemClassWithMembers, 90, "System.Tuple`2", {"Item1", "Item2"});
    test::typedPrimitive(w, PrimitiveType::Int32);
    w.int32(1);
    w.nulls(1);
    // The lengths multiply to 1 x 2 x 1 = 2 elements, which the single run of two nulls fills.
    // Lower bounds do not change the count.
    const std::int32_t cubeLengths[] = {1, 2, 1}, cubeBounds[] = {-1, 0, 3};
    w.binaryArray(95, nrbf::ArrayShape::RectangularOffset, cubeLengths, cubeBounds, {BinaryType::Object});
    w.nulls(2);
    w.messageEnd();

    nrbf::Error error;
    const auto graph = nrbf::readGraph(w.bytes(), &error);
    ASSERT_TRUE(graph) << error.describe();
    const nrbf::ClassObject& sink = *graph->root().asClass();
    // `member` gives the stored value, which for an object is only a reference; `target` follows
    // that reference to the object. Both dereference without a check, so the name must exist in
    // the class.
    const auto member = [&](const char* name) { return *graph->member(sink, name); };
    const auto target = [&](const char* name) { return graph->deref(member(name)); };

    EXPECT_EQ(graph->layoutOf(sink).name, "Sink");
    EXPECT_EQ(*graph->libraryName(graph->layoutOf(sink).libraryId), "Kitchen");
    EXPECT_EQ(member("i32").asInt32(), -7);
    EXPECT_EQ(*target("text")->asString(), "hello");
    EXPECT_TRUE(member("boxed").isPrimitive(PrimitiveType::Double));
    EXPECT_EQ(member("boxed").asDouble(), 2.5);
    EXPECT_EQ(graph->decimalText(member("dec")), "-12.5");
    // The bytes D0 B6 decode to the code point U+0436.
    EXPECT_EQ(member("ch").bits, 0x436u);

    const nrbf::ArrayObject& grid = *target("grid")->asArray();
    EXPECT_EQ(grid.lengths, (std::vector<std::int32_t>{2, 3}));
    EXPECT_EQ(grid.elements.size(), 6u);
    // Elements are kept in one flat list in stream order, so the last of the 2 x 3 grid is number
    // 5.
    EXPECT_EQ(grid.elements.at(5).bits, 6u);

    const nrbf::ClassObject& list = *target("list")->asClass();
    EXPECT_TRUE(graph->layoutOf(list).system);
    EXPECT_EQ(graph->member(list, "_size")->asInt32(), 3);
    const nrbf::ArrayObject& items = *graph->deref(*graph->member(list, "_items"))->asArray();
    ASSERT_EQ(items.elements.size(), 5u);
    EXPECT_EQ(items.elements.at(0).referenceId(), items.elements.at(1).referenceId());
    // Entry 2 comes from the run of two nulls and entry 4 from the single null after it.
    EXPECT_TRUE(items.elements.at(2).isNull() && items.elements.at(4).isNull());

    const nrbf::ClassObject& point = *target("point")->asClass();
    const nrbf::ClassObject& point2 = *target("point2")->asClass();
    // A record written by class id shares the layout of the object it names and gets no copy.
    EXPECT_EQ(point.layout, point2.layout);
    EXPECT_EQ(*graph->libraryName(graph->layoutOf(point).libraryId), "Geometry");
    EXPECT_EQ(graph->member(point, "py")->asSingle(), 2.0f);
    EXPECT_EQ(graph->member(point2, "px")->asSingle(), 3.0f);
    EXPECT_TRUE(graph->member(point2, "py")->isNull());

    const nrbf::ArrayObject& objects = *target("objects")->asArray();
    EXPECT_EQ(objects.elements.size(), 300u);
    // Entries 297 to 299 lie around the end of the null run, so a run expanded one too short or
    // too long shows here.
    EXPECT_TRUE(objects.elements.at(297).isNull());
    EXPECT_EQ(objects.elements.at(298).asInt64(), 9);
    // Comparing addresses shows that the cycle leads to the root object itself and not to a copy.
    EXPECT_EQ(graph->deref(objects.elements.at(299)), &graph->root());

    const nrbf::ArrayObject& bytes = *target("bytes")->asArray();
    EXPECT_EQ(bytes.elements.at(2).bits, 0xFFu);
    const nrbf::ArrayObject& jagged = *target("jagged")->asArray();
    EXPECT_EQ(jagged.shape, nrbf::ArrayShape::Jagged);
    EXPECT_EQ(graph->deref(jagged.elements.at(0))->asArray()->elements.at(1).asInt32(), 6);
    const nrbf::ArrayObject& offset = *target("offset")->asArray();
    EXPECT_EQ(offset.lowerBounds, (std::vector<std::int32_t>{5}));
    // Element positions count from 0 whatever the lower bound, so at(1) is index 6. It refers to
    // the text first written as a member value of the root.
    EXPECT_EQ(*graph->deref(offset.elements.at(1))->asString(), "hello");
    const nrbf::ClassObject& tuple = *target("tuple")->asClass();
    EXPECT_EQ(graph->member(tuple, "Item1")->asInt32(), 1);
    const nrbf::ArrayObject& cube = *target("cube")->asArray();
    EXPECT_EQ(cube.lowerBounds, (std::vector<std::int32_t>{-1, 0, 3}));
    EXPECT_EQ(cube.elements.size(), 2u);
}

// Each primitive kind with its own size and byte order, in an untyped primitive array.
struct PrimitiveCase {
    PrimitiveType type;
    // One value as it stands in the stream, lowest byte first for numbers.
    std::string bytes;
    // The expected raw value, extended with zeros: the SByte 0x80 stays 0x80 and is not widened
    // with its sign.
    std::uint64_t bits;
};

class Primitives : public testing::TestWithParam<PrimitiveCase> {};

// The value is written twice and the second one is checked: if the first were read with a wrong
// size, the second would start at the wrong byte.
TEST_P(Primitives, ReadLittleEndianWithTheirSize) {
    const PrimitiveCase& c = GetParam();
    nrbf::StreamWriter w;
    w.header(1);
    // The array itself is the root object, so its id matches the one in the header.
    test::singleArray(w, RecordType::ArraySinglePrimitive, 1, 2);
    w.byte(static_cast<std::uint8_t>(c.type));
    w.raw(c.bytes);
    w.raw(c.bytes);
    w.messageEnd();
    nrbf::Error error;
    const auto graph = nrbf::readGraph(w.bytes(), &error);
    ASSERT_TRUE(graph) << error.describe();
    const nrbf::ArrayObject& array = *graph->root().asArray();
    EXPECT_TRUE(array.elements.at(1).isPrimitive(c.type));
    EXPECT_EQ(array.elements.at(1).bits, c.bits);
}

// The s suffix keeps the zero bytes, which would otherwise end the text early. The Char row has
// four UTF-8 bytes for one code point, 0x1F600. The Double bits are those of 2.5 and the Single
// bits those of 1.5.
const PrimitiveCase kPrimitives[] = {
    {PrimitiveType::Boolean, "\x01"s, 1},
    {PrimitiveType::Byte, "\xfe"s, 0xFE},
    {PrimitiveType::SByte, "\x80"s, 0x80},
    {PrimitiveType::Char, "\xf0\x9f\x98\x80"s, 0x1F600},
    {PrimitiveType::Int16, "\x34\x12"s, 0x1234},
    {PrimitiveType::UInt16, "\xff\xff"s, 0xFFFF},
    {PrimitiveType::Int32, "\x78\x56\x34\x12"s, 0x12345678},
    {PrimitiveType::UInt32, "\x01\x00\x00\x80"s, 0x80000001},
    {PrimitiveType::Single, "\x00\x00\xc0\x3f"s, 0x3FC00000},
    {PrimitiveType::Int64, "\x08\x07\x06\x05\x04\x03\x02\x01"s, 0x0102030405060708},
    {PrimitiveType::UInt64, "\xff\xff\xff\xff\xff\xff\xff\xff"s, 0xFFFFFFFFFFFFFFFF},
    {PrimitiveType::Double, "\x00\x00\x00\x00\x00\x00\x04\x40"s, 0x4004000000000000},
    {PrimitiveType::TimeSpan, "\x00\x00\x00\x00\x01\x00\x00\x00"s, 0x100000000},
    {PrimitiveType::DateTime, "\x00\x00\x00\x00\x00\x00\x00\x40"s, 0x4000000000000000},
};

// The type name is the test name, so a second row for the same type would clash with the first.
INSTANTIATE_TEST_SUITE_P(Nrbf, Primitives, testing::ValuesIn(kPrimitives),
                         [](const auto& info) { return std::string(nrbf::primitiveTypeName(info.param.type)); });

} // namespace
} // namespace grim
