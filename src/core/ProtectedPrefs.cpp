/*
 * Turns each logical key into two hashed store keys, and each number into a masked value entry
 * plus a check entry. Reads go through read(), which unmasks the value and recomputes its check;
 * the getters then return that value or the caller's default. Floats take the same path as bit
 * patterns. The masked in-memory numbers at the end are separate and do not touch the store.
 */
#include "core/ProtectedPrefs.h"

#include <bit>

#include "platform/Math.h"
#include "platform/Random.h"
#include "platform/Sha256.h"

namespace grim {

namespace {

std::int32_t bitsOf(float f) { return std::bit_cast<std::int32_t>(f); }
float floatOf(std::int32_t bits) { return std::bit_cast<float>(bits); }

// The in-memory salt range of ProtectedInt and ProtectedFloat: -2^29 included, 2^29 - 1 excluded.
std::int32_t drawSalt(Random& random) { return random.range(-(1 << 29), (1 << 29) - 1); }

} // namespace

// ---- ProtectedPrefs --------------------------------------------------------------------------------

std::string ProtectedPrefs::StringHash(std::string_view text) { return sha256HexUpper(text); }

// Finds the pair in the cache, or computes both digests and keeps them. At the limit the whole
// cache is emptied, which ends references handed out earlier, so a caller must finish with one
// result before asking for another.
const ProtectedPrefs::StoreKeys& ProtectedPrefs::storeKeys(std::string_view key) const {
    if (const auto it = keyCache_.find(key); it != keyCache_.end()) return it->second;
    if (keyCache_.size() >= kKeyCacheLimit) keyCache_.clear();
    std::string checkKey;
    checkKey.reserve(key.size() + 1);
    checkKey += '_';
    checkKey += key;
    StoreKeys keys{StringHash(key), StringHash(checkKey)};
    return keyCache_.emplace(std::string(key), std::move(keys)).first->second;
}

void ProtectedPrefs::SetInt(std::string_view key, std::int32_t value) {
    const StoreKeys& keys = storeKeys(key);
    // For the value 100 (0x64) this entry holds 0x5EC4D1C3. The check below is taken from the
    // plain value, not the masked one.
    store_->SetInt(keys.value, value ^ kSalt);
    store_->SetInt(keys.check, IntHash(value));
}

void ProtectedPrefs::SetFloat(std::string_view key, float value) { SetInt(key, bitsOf(value)); }

// On failure `value` is left untouched. A stored 0 that passes is a success, so GetInt returns 0
// and not the caller's default.
bool ProtectedPrefs::read(std::string_view key, std::int32_t& value) const {
    const StoreKeys& keys = storeKeys(key);
    if (!store_->HasKey(keys.value)) return false;
    const std::int32_t v = store_->GetInt(keys.value) ^ kSalt;
    if (store_->GetInt(keys.check) != IntHash(v)) return false;
    value = v;
    return true;
}

std::int32_t ProtectedPrefs::GetInt(std::string_view key, std::int32_t defaultValue) const {
    std::int32_t v = 0;
    return read(key, v) ? v : defaultValue;
}

float ProtectedPrefs::GetFloat(std::string_view key, float defaultValue) const {
    std::int32_t v = 0;
    return read(key, v) ? floatOf(v) : defaultValue;
}

bool ProtectedPrefs::HasKey(std::string_view key) const {
    std::int32_t v = 0;
    return read(key, v);
}

void ProtectedPrefs::DeleteKey(std::string_view key) {
    const StoreKeys& keys = storeKeys(key);
    store_->DeleteKey(keys.value);
    store_->DeleteKey(keys.check);
}

// ---- Masked numbers in memory ----------------------------------------------------------------------

ProtectedInt::ProtectedInt(std::int32_t number, Random& random) : salt(drawSalt(random)) { value = number ^ salt; }

std::string ProtectedInt::text() const { return numberText(static_cast<int>(get())); }

ProtectedFloat::ProtectedFloat(float number, Random& random) : salt(drawSalt(random)) {
    // Set in the body because `value` is declared before `salt`: an initializer for it would run
    // before the salt is drawn.
    value = bitsOf(number) ^ salt;
}

float ProtectedFloat::get() const { return floatOf(value ^ salt); }

std::string ProtectedFloat::text() const { return numberText(get()); }

} // namespace grim
