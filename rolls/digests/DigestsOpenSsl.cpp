/*
 * Computes SHA-256 and HMAC-SHA256 with OpenSSL's one-shot EVP_Digest and HMAC calls. Each raises
 * std::runtime_error when the call fails or when it writes a length other than Digest's.
 */
#include "rolls/digests/Digests.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <stdexcept>

Digest Sha256(std::span<const std::uint8_t> bytes) {
    Digest digest{};
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1 ||
        size != digest.size())
        throw std::runtime_error("SHA-256 failed");
    return digest;
}

Digest HmacSha256(std::span<const std::uint8_t> key, std::string_view message) {
    Digest mac{};
    unsigned int size = 0;
    // HMAC takes the key length as an int, hence the narrowing of key.size().
    if (HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
             reinterpret_cast<const unsigned char*>(message.data()), message.size(), mac.data(),
             &size) == nullptr ||
        size != mac.size())
        throw std::runtime_error("HMAC-SHA256 failed");
    return mac;
}
