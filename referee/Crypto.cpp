/*
 * Wraps OpenSSL's SHA-256 and HMAC-SHA256 so that each returns a fixed-size Digest, chains digests
 * over the players' words, and fills buffers from getrandom. Every failure becomes a
 * std::runtime_error.
 */
#include "referee/Crypto.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

Digest Sha256(std::string_view bytes) {
    return Sha256({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

Digest Sha256(std::span<const std::uint8_t> bytes) {
    Digest digest{};
    unsigned int size = 0;
    // A success code from OpenSSL is not enough on its own: exactly digest.size() bytes must also
    // have been written.
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1 ||
        size != digest.size())
        throw std::runtime_error("SHA-256 failed");
    return digest;
}

Digest HmacSha256(std::span<const std::uint8_t> key, std::string_view message) {
    Digest mac{};
    unsigned int size = 0;
    // HMAC takes the key length as int and signals failure by returning nullptr.
    if (HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
             reinterpret_cast<const unsigned char*>(message.data()), message.size(), mac.data(),
             &size) == nullptr ||
        size != mac.size())
        throw std::runtime_error("HMAC-SHA256 failed");
    return mac;
}

std::vector<Digest> ChainOfWords(const std::vector<std::string>& words) {
    std::vector<Digest> chain;
    // Each digest hashes WordsMessage of the previous digest and the next word, so every link
    // depends on all the words before it; the first link uses a value-initialised digest.
    Digest previous{};
    for (const std::string& text : words)
        chain.push_back(previous = Sha256(WordsMessage(previous, text)));
    return chain;
}

void SystemRandomBytes(std::span<std::uint8_t> bytes) {
    std::size_t filled = 0;
    // getrandom may fill fewer bytes than asked, so the loop resumes at filled. An interrupted
    // call (EINTR) is retried, and any other error throws with strerror's text.
    while (filled < bytes.size()) {
        const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw std::runtime_error(std::string("the system's random source failed: ") +
                                     std::strerror(errno));
        }
        filled += static_cast<std::size_t>(got);
    }
}
