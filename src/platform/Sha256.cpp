#include "platform/Sha256.h"

#include <openssl/evp.h>

#include <cstdio>
#include <cstdlib>

namespace grim {

namespace {

// Fetching the algorithm is the slow part of an OpenSSL digest; do it once for the process.
const EVP_MD* sha256Algorithm() {
    static const EVP_MD* const md = [] {
        const EVP_MD* fetched = EVP_MD_fetch(nullptr, "SHA2-256", nullptr);
        return fetched ? fetched : EVP_sha256();
    }();
    return md;
}

[[noreturn]] void digestFailed() {
    // Without a working digest no protected counter can be read or written; there is no sane way on.
    std::fputs("grimlight: the SHA-256 digest of the crypto library failed\n", stderr);
    std::abort();
}

} // namespace

Sha256Digest sha256(std::string_view bytes) {
    Sha256Digest digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, sha256Algorithm(), nullptr) != 1 ||
        length != digest.size())
        digestFailed();
    return digest;
}

std::string sha256HexUpper(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const Sha256Digest digest = sha256(bytes);
    std::string text(digest.size() * 2, '0');
    for (std::size_t i = 0; i < digest.size(); ++i) {
        text[2 * i] = kDigits[digest[i] >> 4];
        text[2 * i + 1] = kDigits[digest[i] & 0x0F];
    }
    return text;
}

} // namespace grim
