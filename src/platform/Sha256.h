#pragma once
// SHA-256 digests (FIPS 180-4) for the protected preference store's key names.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace grim {

using Sha256Digest = std::array<std::uint8_t, 32>;

// The digest of the bytes of `bytes` (the game passes UTF-8 text).
Sha256Digest sha256(std::string_view bytes);

// The digest as 64 hexadecimal digits, two per digest byte in digest order, letters upper-case.
std::string sha256HexUpper(std::string_view bytes);

} // namespace grim
