// The sessions' digests, built twice: once with each library a program may link them from
// (rolls/digests/Digests.h). Both must give the published test vectors.

#include "rolls/digests/Digests.h"
#include "rolls/lines/SessionFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> Repeated(std::uint8_t byte, std::size_t count) {
    return std::vector<std::uint8_t>(count, byte);
}

TEST(Crypto, sha256_gives_the_published_digests) {
    // FIPS 180-2's examples, and the empty message.
    const struct {
        std::string message;
        std::string digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Hex(Sha256(c.message)), c.digest) << '"' << c.message << '"';
}

TEST(Crypto, hmac_sha256_gives_the_published_codes) {
    // RFC 4231's cases 1, 2 and 6: a short key, a key of text, and a key longer than a block.
    const struct {
        std::vector<std::uint8_t> key;
        std::string message;
        std::string code;
    } cases[] = {
        {Repeated(0x0b, 20), "Hi There",
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {{'J', 'e', 'f', 'e'},
         "what do ya want for nothing?",
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {Repeated(0xaa, 131), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Hex(HmacSha256(c.key, c.message)), c.code) << c.message;
}

} // namespace
