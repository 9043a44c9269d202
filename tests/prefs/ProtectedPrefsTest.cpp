// The protected store: what it writes into the plain store, what it accepts back, and the key table.
#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <regex>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "core/PrefKeys.h"
#include "core/ProtectedPrefs.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"

namespace grim {
namespace {

// Checks a key-value layer that keeps each number as two entries of a plain store, a masked value
// and a check number, both filed under hashes of the key. The fixture puts the protected layer on
// top of a fresh store, so a test can write through one and inspect or alter the other. A pair
// that does not agree reads as if the key had never been written. Later tests cover the salted
// numbers held in memory and the table of magazine keys. Where the exact pattern matters, floats
// are compared through bits(), because == cannot tell -0 from 0 and fails on NaN.
std::uint32_t bits(float f) { return std::bit_cast<std::uint32_t>(f); }

class ProtectedPrefsTest : public ::testing::Test {
protected:
    // This must stay declared before prefs: members are built in declaration order, and prefs is
    // constructed from it. GoogleTest makes a new fixture for every test, so entry counts start at
    // zero.
    PreferenceStore store;
    ProtectedPrefs prefs{store};
};

TEST_F(ProtectedPrefsTest, NeverWrittenKeyReadsAsDefault) {
    EXPECT_EQ(prefs.GetInt("Money"), 0);
    EXPECT_EQ(prefs.GetInt("Money", 250), 250);
    EXPECT_EQ(bits(prefs.GetFloat("Money")), bits(0.f));
    EXPECT_EQ(prefs.GetFloat("Money", 1.5f), 1.5f);
    EXPECT_FALSE(prefs.HasKey("Money"));
    EXPECT_EQ(store.size(), 0u);
}

class IntRoundTrip : public ProtectedPrefsTest, public ::testing::WithParamInterface<std::int32_t> {};

// The defaults 12345 and 9.f are not among the tested values, so a read that fell back to its
// default would be noticed. An int read as a float gives the same 32 bits: -1 comes back as
// 0xFFFFFFFF, a NaN, which only a comparison of bits can match.
TEST_P(IntRoundTrip, ReadsBackAsIntAndAsFloatWithThatBitPattern) {
    const std::int32_t v = GetParam();
    prefs.SetInt("k", v);
    EXPECT_EQ(prefs.GetInt("k", 12345), v);
    EXPECT_EQ(bits(prefs.GetFloat("k", 9.f)), static_cast<std::uint32_t>(v));
    EXPECT_TRUE(prefs.HasKey("k"));
    EXPECT_EQ(store.size(), 2u); // one value entry, one check entry
}

INSTANTIATE_TEST_SUITE_P(Values, IntRoundTrip,
                         ::testing::Values(0, 1, -1, 7, 100, 500, -501, INT_MAX, INT_MIN, 1 << 29, -(1 << 29)));

struct FloatCase {
    const char* name;
    float value;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name on a failure;
// without it the struct would appear as raw bytes.
void PrintTo(const FloatCase& c, std::ostream* os) { *os << c.name; }

class FloatRoundTrip : public ProtectedPrefsTest, public ::testing::WithParamInterface<FloatCase> {};

// Comparing bits makes the negative zero case count, since -0.f == 0.f. The int view is the raw
// pattern, not a rounded number: the smallest subnormal reads as 1 and -0.f as INT_MIN.
TEST_P(FloatRoundTrip, ReadsBackBitExactAndAsIntAsItsBitPattern) {
    const float f = GetParam().value;
    prefs.SetFloat("k", f);
    EXPECT_EQ(bits(prefs.GetFloat("k", 9.f)), bits(f));
    EXPECT_EQ(prefs.GetInt("k", 12345), std::bit_cast<std::int32_t>(f));
    EXPECT_TRUE(prefs.HasKey("k"));
}

INSTANTIATE_TEST_SUITE_P(Values, FloatRoundTrip,
                         ::testing::Values(FloatCase{"half", 0.5f}, FloatCase{"negative", -2.5f},
                                           FloatCase{"negativeZero", -0.f}, FloatCase{"tenth", 0.1f},
                                           FloatCase{"infinity", std::numeric_limits<float>::infinity()},
                                           FloatCase{"minusInfinity", -std::numeric_limits<float>::infinity()},
                                           FloatCase{"smallestSubnormal", std::numeric_limits<float>::denorm_min()},
                                           FloatCase{"largest", FLT_MAX}, FloatCase{"mostNegative", -FLT_MAX}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProtectedPrefsTest, FloatHalfReadAsIntIsItsBitPattern) {
    prefs.SetFloat("k", 0.5f);
    EXPECT_EQ(prefs.GetInt("k"), 1056964608); // 0x3F000000
}

// Ways a player (or another build) can change the stored entries of "Money" = 500 behind the game's back.
struct Tamper {
    const char* name;
    std::function<void(PreferenceStore&, const std::string& valueKey, const std::string& checkKey)> apply;
};
void PrintTo(const Tamper& c, std::ostream* os) { *os << c.name; }

// Adds modulo 2^32 by going through unsigned, because signed overflow is undefined and a masked
// value may lie anywhere in the int range. A b of -1 becomes 0xFFFFFFFF, and adding that is the
// same as subtracting one.
std::int32_t wrapAdd(std::int32_t a, std::int64_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// Each change makes the pair disagree: seven touch the value entry alone and three the check entry
// alone. valueUnmasked writes the true amount in the clear and must still be refused, because the
// entry is expected to be masked.
const Tamper kTampers[] = {
    {"valuePlusOne", [](auto& s, auto& v, auto&) { s.SetInt(v, wrapAdd(s.GetInt(v), 1)); }},
    {"valueMinusOne", [](auto& s, auto& v, auto&) { s.SetInt(v, wrapAdd(s.GetInt(v), -1)); }},
    {"valuePlusMillion", [](auto& s, auto& v, auto&) { s.SetInt(v, wrapAdd(s.GetInt(v), 1000000)); }},
    {"valueSignBitFlipped", [](auto& s, auto& v, auto&) { s.SetInt(v, s.GetInt(v) ^ INT_MIN); }},
    {"valueUnmasked", [](auto& s, auto& v, auto&) { s.SetInt(v, 500); }},
    {"valueMaskedByAnotherSalt", [](auto& s, auto& v, auto&) { s.SetInt(v, 999999 ^ 0x12345678); }},
    {"valueRewrittenAsFloat", [](auto& s, auto& v, auto&) { s.SetFloat(v, 9999.f); }},
    {"checkPlusOne", [](auto& s, auto&, auto& c) { s.SetInt(c, wrapAdd(s.GetInt(c), 1)); }},
    {"checkDeleted", [](auto& s, auto&, auto& c) { s.DeleteKey(c); }},
    {"checkOfAnotherValue", [](auto& s, auto&, auto& c) { s.SetInt(c, ProtectedPrefs::IntHash(9999)); }},
};

class TamperedEntries : public ProtectedPrefsTest, public ::testing::WithParamInterface<Tamper> {};

// The two names show the layout: the value sits under the hash of the key, the check under the
// hash of the key with an underscore in front.
TEST_P(TamperedEntries, ReadAsAbsentAndStayUntilTheNextWrite) {
    prefs.SetInt("Money", 500);
    const std::string valueKey = ProtectedPrefs::StringHash("Money");
    const std::string checkKey = ProtectedPrefs::StringHash("_Money");
    GetParam().apply(store, valueKey, checkKey);
    // Taken after the change, not before it, so the comparisons below also hold for the deleted
    // check and the float entry, whatever GetInt() answers for those.
    const bool hadCheck = store.HasKey(checkKey);
    const std::int32_t value = store.GetInt(valueKey), check = store.GetInt(checkKey);

    EXPECT_EQ(prefs.GetInt("Money"), 0);
    EXPECT_EQ(prefs.GetInt("Money", 250), 250);
    EXPECT_EQ(prefs.GetFloat("Money", 2.5f), 2.5f);
    EXPECT_FALSE(prefs.HasKey("Money"));
    // Nothing is repaired or deleted by reading.
    EXPECT_TRUE(store.HasKey(valueKey));
    EXPECT_EQ(store.HasKey(checkKey), hadCheck);
    EXPECT_EQ(store.GetInt(valueKey), value);
    EXPECT_EQ(store.GetInt(checkKey), check);

    prefs.SetInt("Money", 600);
    EXPECT_EQ(prefs.GetInt("Money"), 600);
}

INSTANTIATE_TEST_SUITE_P(Tampers, TamperedEntries, ::testing::ValuesIn(kTampers),
                         [](const auto& info) { return std::string(info.param.name); });

struct MissingCheckCase {
    std::int32_t value;
    bool accepted;
};
void PrintTo(const MissingCheckCase& c, std::ostream* os) { *os << c.value; }

class MissingCheckEntry : public ProtectedPrefsTest, public ::testing::WithParamInterface<MissingCheckCase> {};

// A missing check entry reads as 0, the check of the value 0.
TEST_P(MissingCheckEntry, IsAcceptedOnlyForZero) {
    prefs.SetInt("k", GetParam().value);
    store.DeleteKey(ProtectedPrefs::StringHash("_k"));
    // IntHash(0) is 0, so a stored 0 agrees with the missing check and is returned instead of the
    // default 42. For 7 the expected check is not 0, so the key counts as absent and 42 comes
    // back.
    EXPECT_EQ(prefs.HasKey("k"), GetParam().accepted);
    EXPECT_EQ(prefs.GetInt("k", 42), GetParam().accepted ? GetParam().value : 42);
}

INSTANTIATE_TEST_SUITE_P(Values, MissingCheckEntry,
                         ::testing::Values(MissingCheckCase{0, true}, MissingCheckCase{7, false}));

TEST_F(ProtectedPrefsTest, DeleteKeyRemovesBothEntriesAndLeavesOthers) {
    prefs.SetInt("HP", 100);
    prefs.SetInt("Money", 5);
    prefs.DeleteKey("HP");
    EXPECT_FALSE(prefs.HasKey("HP"));
    EXPECT_EQ(prefs.GetInt("HP", -3), -3);
    EXPECT_FALSE(store.HasKey(ProtectedPrefs::StringHash("HP")));
    EXPECT_FALSE(store.HasKey(ProtectedPrefs::StringHash("_HP")));
    prefs.DeleteKey("NeverWritten");
    EXPECT_EQ(store.size(), 2u);
    EXPECT_EQ(prefs.GetInt("Money"), 5);
}

// All nine keys are written before the first is read, so two keys sharing an entry would show the
// later number: if HP and hp met, HP would read 11 instead of 10.
TEST_F(ProtectedPrefsTest, KeysDifferByCaseAndByEveryCharacter) {
    const char* keys[] = {"HP", "hp", "Hp", "HP ", "H", "HPP", "01", "001", "1"};
    for (int i = 0; i < static_cast<int>(std::size(keys)); ++i) prefs.SetInt(keys[i], i + 10);
    for (int i = 0; i < static_cast<int>(std::size(keys)); ++i) EXPECT_EQ(prefs.GetInt(keys[i]), i + 10) << keys[i];
    EXPECT_EQ(store.size(), 2 * std::size(keys));
}

TEST(ProtectedPrefsStringHash, IsUpperCaseHexSha256) {
    struct Case {
        const char* text;
        const char* digest;
    };
    const Case cases[] = {
        {"", "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855"},
        {"abc", "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"},
        {"HP", "9449A7AAA80C99EAD5CA08D4C72F0905780CB5008036127B26FE20DA07419AC0"},
        {"Привет", "DD679C0B9FD408A04148AA7D30C9DF393F67B7227F65693FFFE0ED6D0F0ADE59"},
    };
    for (const auto& c : cases) EXPECT_EQ(ProtectedPrefs::StringHash(c.text), c.digest) << c.text;
}

// Two entries per key holds only while the listed keys are distinct, so a text repeated within or
// between the key tables fails here too. regex_match() has to cover the whole name, so a longer
// one does not pass.
TEST_F(ProtectedPrefsTest, StoreHoldsOnly64DigitUpperCaseHexKeys) {
    std::vector<std::string> keys = {prefkeys::kHP, prefkeys::kWeapons, prefkeys::kMoney, prefkeys::kMoneySer,
                                      prefkeys::kNullScene, "", "Привет"};
    for (const char* k : prefkeys::kAmmoReserveKeys) keys.push_back(k);
    for (const char* k : prefkeys::kMagazineKeys) keys.push_back(k);
    for (const auto& k : keys) prefs.SetInt(k, 1);

    const std::regex storeKey("[0-9A-F]{64}");
    EXPECT_EQ(store.size(), 2 * keys.size());
    for (const auto& k : store.keys()) EXPECT_TRUE(std::regex_match(k, storeKey)) << k;
}

// The entries are stored data: these figures must never change, or every player's counters are lost.
TEST_F(ProtectedPrefsTest, StoredEntriesAreFixedForTheLifeOfTheGame) {
    // The two store names are written out instead of being asked from StringHash(), so a change to
    // the key hash, the mask or the check formula shows up here even when reading and writing
    // still agree with each other.
    prefs.SetInt("Money", 500);
    EXPECT_EQ(store.GetInt("5CCC2E8715D7A17C3110AFE37B8561B84B450DB8EFCF187D90649F212201050F"), 1589956691);
    EXPECT_EQ(store.GetInt("95A7A37BDE2BCB4D485DE6740BABE5540A2F02C28D734521603CA1E72F1C4EB7"), 317120740);

    struct Case {
        std::int32_t in, out;
    };
    const Case hashes[] = {{0, 0}, {1, 824515495}, {100, 635389621}, {INT_MIN, 367071607}, {-1, 0}};
    for (const auto& c : hashes) EXPECT_EQ(ProtectedPrefs::IntHash(c.in), c.out) << c.in;
}

TEST_F(ProtectedPrefsTest, AnotherInstanceOverTheSameStoreReadsTheSameEntries) {
    prefs.SetInt("HP", 77);
    prefs.SetFloat("f", -0.25f);
    const ProtectedPrefs other(store);
    EXPECT_EQ(other.GetInt("HP"), 77);
    EXPECT_EQ(other.GetFloat("f"), -0.25f);
}

// More keys than the remembered store keys hold: every key still maps to its own entries.
TEST_F(ProtectedPrefsTest, ManyKeysBeyondTheRememberedOnes) {
    constexpr int kKeys = 700;
    for (int i = 0; i < kKeys; ++i) prefs.SetInt("key" + std::to_string(i), i * 3);
    for (int i = kKeys - 1; i >= 0; --i) ASSERT_EQ(prefs.GetInt("key" + std::to_string(i), -1), i * 3) << i;
    EXPECT_EQ(store.size(), 2u * kKeys);
}

// ---- Masked numbers in memory ----

TEST(ProtectedNumbers, IntGivesBackItsNumber) {
    Random random(7);
    for (std::int32_t n : {0, 1, -1, 42, -42, INT_MAX, INT_MIN}) {
        const ProtectedInt p(n, random);
        EXPECT_EQ(static_cast<std::int32_t>(p), n);
        EXPECT_TRUE(p == n);
        EXPECT_FALSE(p == (n ^ 1));
        // The number is XORed with the salt, so applying the same salt again restores it. INT_MAX
        // and INT_MIN need no special case, because XOR cannot overflow.
        EXPECT_EQ(p.value, n ^ p.salt);
        EXPECT_EQ(p.text(), std::to_string(n));
    }
    EXPECT_EQ(static_cast<std::int32_t>(ProtectedInt{}), 0);
}

TEST(ProtectedNumbers, FloatGivesBackItsNumber) {
    Random random(7);
    struct Case {
        float number;
        const char* text;
    };
    const Case cases[] = {{0.f, "0"}, {2.5f, "2.5"}, {-0.125f, "-0.125"}, {1.f / 3.f, "0.3333333"}, {100.f, "100"}};
    for (const auto& c : cases) {
        const ProtectedFloat p(c.number, random);
        EXPECT_EQ(bits(static_cast<float>(p)), bits(c.number));
        EXPECT_TRUE(p == c.number);
        EXPECT_EQ(p.value, std::bit_cast<std::int32_t>(c.number) ^ p.salt);
        EXPECT_EQ(p.text(), c.text);
    }
    // Equality follows the float rules on the unmasked numbers, not their bits: -0 equals 0 and
    // NaN does not equal itself. The pattern still keeps the sign of -0.
    EXPECT_TRUE(ProtectedFloat(-0.f, random) == 0.f);
    EXPECT_FALSE(ProtectedFloat(std::nanf(""), random) == std::nanf(""));
    EXPECT_EQ(bits(ProtectedFloat(-0.f, random)), bits(-0.f));
}

// Odd rounds draw for an int and even rounds for a float, so both must keep to -536870912 up to
// 536870910. Among about a billion salts 2000 draws hardly ever repeat, hence the demand for more
// than 1990 distinct ones.
TEST(ProtectedNumbers, SaltIsDrawnFromItsRangeAndVaries) {
    Random random(3);
    std::set<std::int32_t> salts;
    for (int i = 0; i < 2000; ++i) {
        const std::int32_t salt = (i % 2 ? ProtectedInt(5, random).salt : ProtectedFloat(5.f, random).salt);
        ASSERT_GE(salt, -(1 << 29));
        ASSERT_LT(salt, (1 << 29) - 1);
        salts.insert(salt);
    }
    EXPECT_GT(salts.size(), 1990u);
    EXPECT_LT(*salts.begin(), -(1 << 28)); // both halves of the range are used
    EXPECT_GT(*salts.rbegin(), 1 << 28);
}

// ---- The key table ----

TEST(PrefKeys, EveryMagazineSlotHasAKeyOfItsOwn) {
    std::set<std::string> keys;
    for (int slot = 0; slot <= 12; ++slot) {
        // This check has to come first, since building a std::string from a null pointer is
        // undefined. The set compares texts and not pointers, so two slots with the same key text
        // would leave fewer than 13.
        ASSERT_NE(prefkeys::magazineKey(slot), nullptr) << slot;
        keys.insert(prefkeys::magazineKey(slot));
    }
    EXPECT_EQ(keys.size(), 13u);
    EXPECT_EQ(prefkeys::magazineKey(13), nullptr);
    EXPECT_EQ(prefkeys::magazineKey(-1), nullptr);
}

} // namespace
} // namespace grim
