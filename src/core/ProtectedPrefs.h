#pragma once
// The protected preference store: the counters of play (hit points, weapon slot, ammunition, both
// currencies, the continue flag) kept so that a value edited outside the game is not accepted.
//
// Each logical key K is two entries of the plain preference store, both 32-bit integers:
//   value entry  under StringHash(K)        holds V XOR kSalt
//   check entry  under StringHash("_" + K)  holds IntHash(V)
// where V is the integer, or for a float its IEEE 754 bit pattern (the same four bytes). Integers and floats
// share these entries, so SetFloat then GetInt yields the bit pattern and SetInt then GetFloat the float
// with that pattern. A value whose check entry does not match reads as absent: the caller's default, and
// HasKey false. Nothing is repaired, deleted or logged. A missing check entry reads as 0, which is the
// check of the value 0, so a value entry decoding to 0 is accepted on its own.
//
// A logical key must not begin with "_": the value entry of "_K" is the check entry of "K".
// Not for settings or texts: those go to the plain store directly. All calls come from the main loop.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/PreferenceStore.h"

namespace grim {

class Random;

class ProtectedPrefs {
public:
    // The mask on every value entry and the multiplier of IntHash. Both are part of the stored data and are
    // fixed for the life of the product: changing either makes every counter a player has stored unreadable
    // (it reads as the default, as if tampered with).
    static constexpr std::int32_t kSalt = 0x5EC4D1A7;
    static constexpr std::int32_t kMixMultiplier = 0x045D9F3B; // odd, so the multiplications lose nothing

    explicit ProtectedPrefs(PreferenceStore& store) : store_(&store) {}

    void SetInt(std::string_view key, std::int32_t value);
    // The stored integer, or 0 / the default when absent or failing its check.
    std::int32_t GetInt(std::string_view key) const { return GetInt(key, 0); }
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const;

    void SetFloat(std::string_view key, float value);
    float GetFloat(std::string_view key) const { return GetFloat(key, 0.f); }
    float GetFloat(std::string_view key, float defaultValue) const;

    // True only when the value entry exists and its check entry matches.
    bool HasKey(std::string_view key) const;
    // Removes both entries; nothing happens for a key never written.
    void DeleteKey(std::string_view key);

    // SHA-256 of the UTF-8 bytes of `text` as 64 hexadecimal digits, letters upper-case: the store key.
    static std::string StringHash(std::string_view text);
    // The check of a value: x ^= x >> 16; x *= M; x ^= x >> 16; x *= M; x ^= x >> 16, in wrapping 32-bit
    // arithmetic with sign-propagating shifts. IntHash(0) is 0. Because the shifts propagate the sign,
    // the first step maps x and ~x alike, so IntHash(~x) == IntHash(x) for every x.
    static constexpr std::int32_t IntHash(std::int32_t x) {
        x ^= x >> 16;
        x = static_cast<std::int32_t>(static_cast<std::uint32_t>(x) * static_cast<std::uint32_t>(kMixMultiplier));
        x ^= x >> 16;
        x = static_cast<std::int32_t>(static_cast<std::uint32_t>(x) * static_cast<std::uint32_t>(kMixMultiplier));
        return x ^ (x >> 16);
    }

    PreferenceStore& store() const { return *store_; }

private:
    struct StoreKeys {
        std::string value; // StringHash(K)
        std::string check; // StringHash("_" + K)
    };
    // The two store keys of a logical key. Remembered per instance, since the digests cost far more than
    // the store access and the game writes the same few keys every frame; the stored entries are the same
    // as without it. The returned reference lives until the next call.
    const StoreKeys& storeKeys(std::string_view key) const;
    bool read(std::string_view key, std::int32_t& value) const;

    // The game has about thirty keys; past this many the memory is simply started afresh.
    static constexpr std::size_t kKeyCacheLimit = 256;

    PreferenceStore* store_;
    mutable std::map<std::string, StoreKeys, std::less<>> keyCache_;
};

// An integer kept in memory as `value` = number XOR `salt`, so that the plain number is not visible to a
// memory scanner. Not used for the stored counters.
struct ProtectedInt {
    std::int32_t value = 0;
    std::int32_t salt = 0;

    ProtectedInt() = default; // holds 0
    // Draws a fresh salt from [-2^29, 2^29 - 1).
    ProtectedInt(std::int32_t number, Random& random);

    std::int32_t get() const { return value ^ salt; }
    operator std::int32_t() const { return get(); }
    friend bool operator==(const ProtectedInt& a, std::int32_t number) { return a.get() == number; }
    // The plain number's text, as shown to the player.
    std::string text() const;
};

// A float kept in memory as `value` = (its bit pattern) XOR `salt`.
struct ProtectedFloat {
    std::int32_t value = 0;
    std::int32_t salt = 0;

    ProtectedFloat() = default; // holds 0.0
    ProtectedFloat(float number, Random& random);

    float get() const;
    operator float() const { return get(); }
    // Compares as floats do: -0.0 equals 0.0, NaN equals nothing.
    friend bool operator==(const ProtectedFloat& a, float number) { return a.get() == number; }
    std::string text() const;
};

} // namespace grim
