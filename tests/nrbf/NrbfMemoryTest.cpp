// The reader's memory stays a small multiple of its input, whatever the input claims. Measured by
// replacing the global allocation functions of this test program with counting ones, which can also
// refuse to go past a ceiling so that a runaway read fails quickly instead of taking the machine.
#include <atomic>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>

#include <gtest/gtest.h>

#include "NrbfTestSupport.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/SaveRecords.h"

namespace {

std::atomic<std::size_t> gLive{0};
std::atomic<std::size_t> gPeak{0};
std::atomic<std::size_t> gCeiling{SIZE_MAX}; // live bytes an allocation may not take the program past
constexpr std::size_t kHeader = 16;          // keeps the alignment of what malloc returns

void* allocate(std::size_t size) {
    const std::size_t ceiling = gCeiling.load(), held = gLive.load();
    if (held > ceiling || size > ceiling - held) throw std::bad_alloc();
    void* block = std::malloc(size + kHeader);
    if (!block) throw std::bad_alloc();
    *static_cast<std::size_t*>(block) = size;
    const std::size_t live = gLive.fetch_add(size) + size;
    std::size_t peak = gPeak.load();
    while (live > peak && !gPeak.compare_exchange_weak(peak, live)) {
    }
    return static_cast<char*>(block) + kHeader;
}

void release(void* pointer) noexcept {
    if (!pointer) return;
    char* block = static_cast<char*>(pointer) - kHeader;
    gLive.fetch_sub(*reinterpret_cast<std::size_t*>(block));
    std::free(block);
}

} // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* pointer) noexcept { release(pointer); }
void operator delete[](void* pointer) noexcept { release(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { release(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { release(pointer); }
void operator delete(void* pointer, const std::nothrow_t&) noexcept { release(pointer); }
void operator delete[](void* pointer, const std::nothrow_t&) noexcept { release(pointer); }

namespace grim {
namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;
using nrbf::RecordType;
using nrbf::StreamWriter;

/// Most bytes allocated at once while `work` runs, beyond what was live before. An allocation that
/// would pass `ceiling` such bytes throws std::bad_alloc.
std::size_t peakDuring(const std::function<void()>& work, std::size_t ceiling = SIZE_MAX) {
    const std::size_t before = gLive.load();
    gPeak.store(before);
    gCeiling.store(ceiling > SIZE_MAX - before ? SIZE_MAX : before + ceiling);
    try {
        work();
    } catch (...) {
        gCeiling.store(SIZE_MAX);
        throw;
    }
    gCeiling.store(SIZE_MAX);
    return gPeak.load() - before;
}

// The shortest distinct member names: "", "!", "\"", ... then two characters, and so on.
std::string memberName(int index) {
    std::string name;
    while (index > 0) {
        --index;
        name += static_cast<char>('!' + index % 94);
        index /= 94;
    }
    return name;
}

// A class of `members` members, all of kind `kind`, with the shortest names.
void wideClass(StreamWriter& w, std::int32_t id, int members, BinaryType kind, PrimitiveType primitive) {
    w.record(RecordType::ClassWithMembersAndTypes);
    w.int32(id);
    w.lengthPrefixed("W");
    w.int32(members);
    for (int i = 0; i < members; ++i) w.lengthPrefixed(memberName(i));
    for (int i = 0; i < members; ++i) w.byte(static_cast<std::uint8_t>(kind));
    if (kind == BinaryType::Primitive)
        for (int i = 0; i < members; ++i) w.byte(static_cast<std::uint8_t>(primitive));
    w.int32(2);
}

struct HostileCase {
    const char* name;
    std::string (*build)();
    bool knowingSaveClasses = false; // read with the game's record classes
};

const HostileCase kHostile[] = {
    // Each object by class id is 14 bytes, yet names 20000 members (all in one null run).
    {"WideClassManyObjectsOfNulls",
     [] {
         StreamWriter w;
         w.header(1);
         w.library(2, "L");
         wideClass(w, 1, 20000, BinaryType::Object, PrimitiveType::None);
         w.nulls(20000);
         for (int id = 2; id < 8000; ++id) {
             w.classWithId(id, 1);
             w.nulls(20000);
         }
         w.messageEnd();
         return w.take();
     }},
    {"ManyEmptyStrings",
     [] {
         StreamWriter w;
         w.header(1);
         for (int id = 1; id <= 30000; ++id) w.string(id, "");
         w.messageEnd();
         return w.take();
     }},
    {"ManyEmptyLibraries",
     [] {
         StreamWriter w;
         w.header(1);
         for (int id = 2; id <= 30000; ++id) w.library(id, "");
         w.string(1, "");
         w.messageEnd();
         return w.take();
     }},
    {"ManyClassesWithoutMembers",
     [] {
         StreamWriter w;
         w.header(1);
         w.library(2, "L");
         wideClass(w, 1, 0, BinaryType::Object, PrimitiveType::None);
         for (int id = 2; id < 20000; ++id) w.classWithId(id, 1);
         w.messageEnd();
         return w.take();
     }},
    {"ManyOneMemberLayouts",
     [] {
         StreamWriter w;
         w.header(1);
         w.library(2, "L");
         for (int id = 1; id < 10000; ++id) {
             wideClass(w, id, 1, BinaryType::Object, PrimitiveType::None);
             w.nulls(1);
         }
         w.messageEnd();
         return w.take();
     }},
    {"OneByteBooleanMembers",
     [] {
         StreamWriter w;
         w.header(1);
         w.library(2, "L");
         wideClass(w, 1, 50000, BinaryType::Primitive, PrimitiveType::Boolean);
         for (int i = 0; i < 50000; ++i) w.byte(1);
         w.messageEnd();
         return w.take();
     }},
    {"BooleansAndNullsInTurn",
     [] {
         StreamWriter w;
         w.header(1);
         w.library(2, "L");
         const int members = 40000;
         w.record(RecordType::ClassWithMembersAndTypes);
         w.int32(1);
         w.lengthPrefixed("W");
         w.int32(members);
         for (int i = 0; i < members; ++i) w.lengthPrefixed(memberName(i));
         for (int i = 0; i < members; ++i)
             w.byte(static_cast<std::uint8_t>(i % 2 ? BinaryType::Object : BinaryType::Primitive));
         for (int i = 0; i < members; i += 2) w.byte(static_cast<std::uint8_t>(PrimitiveType::Boolean));
         w.int32(2);
         for (int i = 0; i < members; i += 2) {
             w.byte(1);
             w.nulls(1);
         }
         w.messageEnd();
         return w.take();
     }},
    {"ByteArray",
     [] {
         StreamWriter w;
         w.header(1);
         test::singleArray(w, RecordType::ArraySinglePrimitive, 1, 200000);
         w.byte(static_cast<std::uint8_t>(PrimitiveType::Byte));
         w.raw(std::string(200000, '\x01'));
         w.messageEnd();
         return w.take();
     }},
    {"DecimalArray",
     [] {
         StreamWriter w;
         w.header(1);
         test::singleArray(w, RecordType::ArraySinglePrimitive, 1, 50000);
         w.byte(static_cast<std::uint8_t>(PrimitiveType::Decimal));
         for (int i = 0; i < 50000; ++i) w.lengthPrefixed("5");
         w.messageEnd();
         return w.take();
     }},
    {"NullsAndValuesInTurn",
     [] {
         StreamWriter w;
         w.header(1);
         test::singleArray(w, RecordType::ArraySingleObject, 1, 80000);
         for (int i = 0; i < 40000; ++i) {
             w.nulls(1);
             test::typedPrimitive(w, PrimitiveType::Boolean);
             w.byte(0);
         }
         w.messageEnd();
         return w.take();
     }},
    {"ManyReferences",
     [] {
         StreamWriter w;
         w.header(1);
         test::singleArray(w, RecordType::ArraySingleObject, 1, 40000);
         for (int i = 0; i < 40000; ++i) w.reference(1);
         w.messageEnd();
         return w.take();
     }},
    // Each slot describes its class anew, without types: every one is a layout of its own.
    {"ManySlotLayoutsWithoutTypes",
     [] {
         StreamWriter w;
         test::containerStart(w, test::Types::LeftOut);
         const int slots = 8000;
         test::slotArray(w, slots);
         for (int i = 0; i < slots; ++i) {
             test::slotClass(w, 4 + i, 2, test::Types::LeftOut);
             w.nulls(1);
             w.int32(i);
         }
         w.messageEnd();
         return w.take();
     },
     true},
    {"ArraysClaimingTwoBillionNulls",
     [] {
         StreamWriter w;
         w.header(1);
         for (int id = 1; id < 5000; ++id) {
             test::singleArray(w, RecordType::ArraySingleObject, id, INT_MAX);
             w.nulls(INT_MAX);
         }
         w.messageEnd();
         return w.take();
     }},
};

class HostileStreams : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileStreams, ReadWithinASmallMultipleOfTheirSize) {
    const std::string bytes = GetParam().build();
    bool read = false;
    const std::size_t peak = peakDuring([&] {
        nrbf::Error error;
        const auto known =
            GetParam().knowingSaveClasses ? saveRecordClasses() : std::span<const nrbf::KnownClass>();
        const auto graph = nrbf::readGraph(bytes, &error, known);
        read = graph.has_value();
        EXPECT_TRUE(read) << error.describe();
    });
    // Measured at most about 30 times; the margin leaves room for another standard library.
    EXPECT_LE(peak, 48 * bytes.size() + 65536)
        << bytes.size() << " bytes in, " << peak << " allocated (" << peak / bytes.size() << " times)";
}

INSTANTIATE_TEST_SUITE_P(Nrbf, HostileStreams, testing::ValuesIn(kHostile),
                         [](const auto& info) { return std::string(info.param.name); });

// Item files whose slots share one long id text: a slot record holds its id as its own text, so reading
// one would copy the text into every slot, gigabytes from a file of a megabyte or two.
struct SharedIdCase {
    const char* name;
    std::int32_t slots;
    std::size_t idBytes;
    bool oneSlotObject; // the array refers to one slot object every time, rather than to 60,000 of them
};

const SharedIdCase kSharedIds[] = {
    {"SixtyThousandSlotsShareOneId", 60000, 40000, false},
    {"SixtyThousandEntriesShareOneSlot", 60000, 40000, true},
};

class SharedIdItemFiles : public testing::TestWithParam<SharedIdCase> {};

TEST_P(SharedIdItemFiles, AreRefusedWithinASmallMultipleOfTheirSize) {
    const SharedIdCase& c = GetParam();
    const std::string bytes = test::sharedIdContainer(c.slots, c.idBytes, c.oneSlotObject);
    nrbf::Error error;
    bool refused = false;
    bool ranOut = false;
    const std::size_t peak = peakDuring(
        [&] {
            try {
                refused = !readItemContainer(bytes, &error).has_value();
            } catch (const std::bad_alloc&) {
                ranOut = true;
            }
        },
        std::size_t{1} << 30);
    ASSERT_FALSE(ranOut) << bytes.size() << " bytes in needed more than 1 GiB";
    EXPECT_TRUE(refused);
    EXPECT_EQ(error.code, nrbf::ErrorCode::TooLarge) << error.describe();
    EXPECT_LE(peak, 48 * bytes.size() + 65536)
        << bytes.size() << " bytes in, " << peak << " allocated (" << peak / bytes.size() << " times)";
}

INSTANTIATE_TEST_SUITE_P(Nrbf, SharedIdItemFiles, testing::ValuesIn(kSharedIds),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace grim
