// Streams whose class records name their members but leave the member types out. The game's three record
// classes are read with the game's own layouts, in every arrangement a writer may choose (slots by class
// id, shared id texts, null runs, records with and without types inside one another); every cut of such a
// stream is refused. Classes the reader does not know are still read when their values carry their types.
#include <climits>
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
using nrbf::StreamWriter;
using test::Types;

using Record = std::variant<SavedPosition, ItemContainerSaveData>;

// Each row of kShapes holds a function that builds a stream and the record it stands for. One
// parameterised test reads the whole stream and compares the record; the other reads every shorter
// prefix and expects the end of input as the error. The tests after them look at the object graph,
// to see where member types come from and what happens when the known classes are not passed in.
// In the item streams the root has id 1, the slot array id 3, and further ids are chosen by each
// row.
std::optional<ItemSlotSaveData> slot(std::optional<std::string> id, std::int32_t amount) {
    return ItemSlotSaveData{std::move(id), amount};
}

// Also the source from which a row below picks its members in another order, which is why it has
// to be constexpr.
constexpr nrbf::MemberSpec kPositionMembers[] = {{"NameSave", {BinaryType::String}},
                                                 {"x", {BinaryType::Primitive, PrimitiveType::Single}},
                                                 {"y", {BinaryType::Primitive, PrimitiveType::Single}},
                                                 {"z", {BinaryType::Primitive, PrimitiveType::Single}},
                                                 {"scene", {BinaryType::String}}};

// Writes everything up to the first value. The caller then owes one value for each entry of
// `members`, in that order, and the end record. The floats are written bare, since the record
// names no types.
void positionStart(StreamWriter& w, std::span<const nrbf::MemberSpec> members) {
    w.header(1);
    w.library(2, kSaveLibraryName);
    w.classWithMembers(1, kSavedPositionClass, members, 2);
}

struct Shape {
    // Becomes part of the test name, so it may hold only letters, digits and underscores and must
    // be unique.
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything. Each test
    // builds its stream afresh.
    std::string (*build)();
    // Besides being the value to compare with, its alternative tells `readRecord` which kind of
    // record to read.
    Record expected;
};

// Every stream closes with the end record, so a stream cut by just its last byte is already
// incomplete, as the test of the cuts requires.
const Shape kShapes[] = {
    {"PositionWhoseSceneSharesTheNameText",
     [] {
         StreamWriter w;
         positionStart(w, kPositionMembers);
         w.string(3, "13");
         w.single(1e-45f);
         w.single(-2.5f);
         w.single(3.0f);
         w.reference(3);
         w.messageEnd();
         return w.take();
     },
     SavedPosition{"13", 1e-45f, -2.5f, 3.0f, "13"}},
    {"PositionMembersInAnotherOrder",
     [] {
         // The stream order is z, scene, NameSave, y, x. Known types have to be matched by member
         // name: taken by position, the first value would be read as the text NameSave while the
         // stream holds a bare float.
         static constexpr nrbf::MemberSpec members[] = {kPositionMembers[3], kPositionMembers[4],
                                                        kPositionMembers[0], kPositionMembers[2],
                                                        kPositionMembers[1]};
         StreamWriter w;
         positionStart(w, members);
         w.single(9.0f); // z
         w.nulls(1);     // scene
         w.string(3, "13");
         w.single(8.0f); // y
         w.single(7.0f); // x
         w.messageEnd();
         return w.take();
     },
     SavedPosition{"13", 7.0f, 8.0f, 9.0f, std::nullopt}},
    {"PositionAsASystemClassRecord",
     [] {
         StreamWriter w;
         w.header(1);
         // This record kind carries neither a library nor types, so only the class name can lead
         // to the game's layout. The floats after it are bare.
         test::classInfo(w, RecordType::SystemClassWithMembers, 1, kSavedPositionClass,
                         {"NameSave", "x", "y", "z", "scene"});
         w.nulls(1);
         w.single(-1.0f);
         w.single(0.0f);
         w.single(1.0f);
         w.string(3, "level");
         w.messageEnd();
         return w.take();
     },
     SavedPosition{std::nullopt, -1.0f, 0.0f, 1.0f, "level"}},
    {"SlotsByClassIdAfterTheFirst",
     [] {
         StreamWriter w;
         test::containerStart(w, Types::LeftOut);
         test::slotArray(w, 4);
         // The array is filled with references to slots that follow it, so the reader has to
         // accept ids it has not met yet.
         for (std::int32_t id = 4; id <= 7; ++id)
             w.reference(id);
         test::slotClass(w, 4, 2, Types::LeftOut);
         w.string(8, "axe");
         w.int32(1);
         // Gives only the new id 5 and the id of an earlier object of the same class. Names come
         // from slot 4, and so do the types that slot 4 got from the known class.
         w.classWithId(5, 4);
         w.string(9, "flare");
         w.int32(-4);
         w.classWithId(6, 4);
         w.string(10, "medkit");
         w.int32(INT_MIN);
         w.classWithId(7, 4);
         // The null stands for the id text only; the bare amount still has to follow.
         w.nulls(1);
         w.int32(INT_MAX);
         w.messageEnd();
         return w.take();
     },
     ItemContainerSaveData{
         {slot("axe", 1), slot("flare", -4), slot("medkit", INT_MIN), slot(std::nullopt, INT_MAX)}}},
    {"RepeatedIdsReferToEarlierAndLaterTexts",
     [] {
         StreamWriter w;
         test::containerStart(w, Types::LeftOut);
         test::slotArray(w, 5);
         w.reference(4);
         w.reference(5);
         w.nulls(1);
         w.reference(6);
         w.reference(7);
         test::slotClass(w, 4, 2, Types::LeftOut);
         w.string(8, "bandage");
         w.int32(1);
         w.classWithId(5, 4);
         // Points back to the text written inside slot 4, so "bandage" is in the stream once for
         // three slots.
         w.reference(8);
         w.int32(2);
         w.classWithId(6, 4);
         w.reference(9); // written further on, at the top level
         w.int32(3);
         w.classWithId(7, 4);
         w.reference(8);
         w.int32(4);
         // Comes after the last slot, so the id of slot 6 can be resolved only once this record
         // has been read.
         w.string(9, "torch");
         w.messageEnd();
         return w.take();
     },
     ItemContainerSaveData{
         {slot("bandage", 1), slot("bandage", 2), std::nullopt, slot("torch", 3), slot("bandage", 4)}}},
    {"LongNullRuns",
     [] {
         StreamWriter w;
         test::containerStart(w, Types::LeftOut);
         // The entries add up to 256 + 1 + 200 + 1 + 1 + 141 = 600.
         test::slotArray(w, 600);
         w.nulls(256); // the long form, at the smallest count that needs it
         w.reference(4);
         w.nulls(200); // the short form
         w.reference(5);
         // Two null records in a row are allowed and simply add up, here to 142.
         w.nulls(1);
         w.nulls(141);
         test::slotClass(w, 4, 2, Types::LeftOut);
         w.string(6, "a");
         w.int32(1);
         w.classWithId(5, 4);
         w.string(7, "b");
         w.int32(2);
         w.messageEnd();
         return w.take();
     },
     [] {
         ItemContainerSaveData data;
         data.SavedSlots.resize(600);
         data.SavedSlots[256] = slot("a", 1);
         // Index 457 is 256 nulls, the first slot and 200 more nulls.
         data.SavedSlots[457] = slot("b", 2);
         return data;
     }()},
    {"SlotsWithoutTypesInAContainerWithTypes",
     [] {
         StreamWriter w;
         test::containerStart(w, Types::Written);
         test::slotArray(w, 2);
         w.reference(4);
         w.reference(5);
         // Whether types are written is decided for each class record on its own; the container
         // having them does not give them to the slots.
         test::slotClass(w, 4, 2, Types::LeftOut);
         w.string(6, "rope");
         w.int32(2);
         w.classWithId(5, 4);
         w.reference(6);
         w.int32(3);
         w.messageEnd();
         return w.take();
     },
     ItemContainerSaveData{{slot("rope", 2), slot("rope", 3)}}},
    {"SlotsWithTypesInAContainerWithout",
     [] {
         StreamWriter w;
         test::containerStart(w, Types::LeftOut);
         test::slotArray(w, 3);
         w.nulls(1);
         w.reference(4);
         w.reference(5);
         // Here the types stand in the stream, and slot 5 takes them from this record through its
         // class id.
         test::slotClass(w, 4, 2, Types::Written);
         w.string(6, "nails");
         w.int32(30);
         w.classWithId(5, 4);
         w.nulls(1);
         w.int32(0);
         w.messageEnd();
         return w.take();
     },
     ItemContainerSaveData{{std::nullopt, slot("nails", 30), slot(std::nullopt, 0)}}},
    {"SlotsWithoutTypesInlineInAnObjectArray",
     [] {
         StreamWriter w;
         test::containerStart(w, Types::LeftOut);
         // The known layout declares SavedSlots as an array of slots, but the record with id 3 is
         // a plain object array holding its slots inline. It is accepted as well.
         test::singleArray(w, RecordType::ArraySingleObject, 3, 3);
         test::slotClass(w, 4, 2, Types::LeftOut);
         w.string(5, "x");
         w.int32(1);
         w.nulls(1);
         w.classWithId(6, 4);
         w.reference(5);
         w.int32(2);
         w.messageEnd();
         return w.take();
     },
     ItemContainerSaveData{{slot("x", 1), std::nullopt, slot("x", 2)}}},
    {"SlotMembersInAnotherOrderOfAnotherLibrary",
     [] {
         // Amount comes before ItemID, so the bare number is the first value after the class
         // record.
         static constexpr nrbf::MemberSpec members[] = {test::kSlotMembers[1], test::kSlotMembers[0]};
         StreamWriter w;
         test::containerStart(w, Types::LeftOut);
         test::slotArray(w, 1);
         w.library(
             7, "Mods, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null"); // just before its first use
         // The array names library 2 for its elements, yet this slot belongs to library 7. It
         // still gets the game's layout, under the same class name.
         w.classWithMembers(4, kItemSlotClass, members, 7);
         w.int32(12);
         w.string(5, "scrap");
         w.messageEnd();
         return w.take();
     },
     ItemContainerSaveData{{slot("scrap", 12)}}},
};

class LeftOutTypes : public testing::TestWithParam<Shape> {};

// Only the alternative held by `kind` matters, not its content. When nothing is returned, `error`
// holds what the read function reported.
std::optional<Record> readRecord(const Record& kind, std::string_view bytes, nrbf::Error& error) {
    if (std::holds_alternative<SavedPosition>(kind)) {
        if (auto position = readSavedPosition(bytes, &error)) return Record(std::move(*position));
    } else if (auto container = readItemContainer(bytes, &error)) {
        return Record(std::move(*container));
    }
    return std::nullopt;
}

TEST_P(LeftOutTypes, ReadWithTheGameLayouts) {
    const std::string bytes = GetParam().build();
    nrbf::Error error;
    const auto read = readRecord(GetParam().expected, bytes, error);
    ASSERT_TRUE(read) << error.describe();
    EXPECT_EQ(*read, GetParam().expected);
}

// Runs from the empty stream to one byte short of the full one. Each cut must be reported as the
// end of input, even in the middle of a value or text, and not as a malformed record.
TEST_P(LeftOutTypes, EveryCutEndsEarly) {
    const std::string bytes = GetParam().build();
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        nrbf::Error error;
        // ASSERT ends the test at the first cut that is wrongly accepted.
        ASSERT_FALSE(readRecord(GetParam().expected, std::string_view(bytes).substr(0, length), error))
            << length;
        EXPECT_EQ(error.code, nrbf::ErrorCode::EndOfInput) << "cut at " << length << ": " << error.describe();
        // The offset may equal the length, the place where the next byte is missing, but must not
        // lie beyond the data.
        EXPECT_LE(error.offset, length);
    }
}

INSTANTIATE_TEST_SUITE_P(Nrbf, LeftOutTypes, testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

// The layout says where its member types came from, and a class-typed member belongs to the record's
// own library whatever the known class says.
TEST(NrbfKnownClasses, LayoutsTakeTheKnownTypes) {
    StreamWriter w;
    w.header(1);
    w.library(5, kSaveLibraryName);
    // The member list names library 2 while the record belongs to library 5, so the two possible
    // sources of the id can be told apart below.
    w.classWithMembers(1, kItemContainerClass, test::kContainerMembers, 5);
    // SavedSlots is null, so the stream needs no array; the layout exists all the same.
    w.nulls(1);
    w.messageEnd();
    nrbf::Error error;
    const auto graph = nrbf::readGraph(w.bytes(), &error, saveRecordClasses());
    ASSERT_TRUE(graph) << error.describe();
    const nrbf::ClassLayout& layout = graph->layoutOf(*graph->root().asClass());
    EXPECT_TRUE(layout.typesFromKnownClass);
    ASSERT_EQ(layout.memberTypes.size(), 1u);
    // The type and the class name come from the known class, the 5 from the record.
    EXPECT_EQ(layout.memberTypes[0],
              (nrbf::TypeInfo{BinaryType::Class, PrimitiveType::None, std::string(kItemSlotArrayClass), 5}));
}

// Without the game's classes the reference stream cannot be read: its amounts are bare bytes.
TEST(NrbfKnownClasses, AreNeededForTheBareValuesOfTheReferenceStream) {
    const std::string bytes = test::fixture("typesomitted_inventory_3_slots.dat");
    // An unreadable file gives an empty string, which is refused too, so without this check the
    // next expectation would pass for the wrong reason.
    ASSERT_FALSE(bytes.empty());
    EXPECT_FALSE(nrbf::readGraph(bytes));
    // The same bytes read once the known classes are passed in, so the refusal above comes from
    // the missing types and not from a damaged stream.
    EXPECT_TRUE(nrbf::readGraph(bytes, nullptr, saveRecordClasses()));
}

// Knowing some classes changes nothing for the others: a class without types whose values say what
// they are reads as before, at the top level and inside a game record.
TEST(NrbfKnownClasses, OtherClassesWithoutTypesKeepSelfDescribingValues) {
    // Both members are declared as Object, so the container's own table says nothing about the
    // class found in `extra`.
    static constexpr nrbf::MemberSpec containerMembers[] = {{"SavedSlots", {BinaryType::Object}},
                                                            {"extra", {BinaryType::Object}}};
    StreamWriter w;
    w.header(1);
    w.library(2, kSaveLibraryName);
    w.classWithMembersAndTypes(1, kItemContainerClass, containerMembers, 2);
    // The slot array is written after the root, because the value of `extra` has to come first.
    w.reference(3);
    // Stands inline as the value of `extra`. Its own values each start with a record that tells
    // what they are.
    test::classInfo(w, RecordType::ClassWithMembers, 4, "Tag", {"level", "weight"});
    w.int32(2);
    w.string(5, "cellar");
    test::typedPrimitive(w, PrimitiveType::Single);
    w.single(0.5f);
    // An array of zero entries, so the end record can follow at once.
    test::slotArray(w, 0);
    w.messageEnd();

    nrbf::Error error;
    const auto graph = nrbf::readGraph(w.bytes(), &error, saveRecordClasses());
    ASSERT_TRUE(graph) << error.describe();
    const nrbf::ClassObject& tag = *graph->find(4)->asClass();
    EXPECT_FALSE(graph->layoutOf(tag).typesFromKnownClass);
    // An empty type list marks a class whose types are unknown; its values must then describe
    // themselves.
    EXPECT_TRUE(graph->layoutOf(tag).memberTypes.empty());
    EXPECT_EQ(*graph->deref(*graph->member(tag, "level"))->asString(), "cellar");
    EXPECT_EQ(graph->member(tag, "weight")->asSingle(), 0.5f);
    // The same stream also reads as a container: the additional member is passed over, and the
    // array of length 0 gives an empty slot list, not a failure.
    const auto container = readItemContainer(w.bytes(), &error);
    ASSERT_TRUE(container) << error.describe();
    EXPECT_TRUE(container->SavedSlots.empty());
}

} // namespace
} // namespace grim
