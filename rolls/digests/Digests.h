#pragma once

// The session's cryptography. SHA-256 and HMAC-SHA256 come from one of two libraries, chosen
// when a program is linked: OpenSSL's libcrypto for referee (target rolls_digests_openssl) and
// QtCore for the window programs (rolls_digests_qt), which load QtCore anyway and so need not
// load libcrypto at their start. Both give the same digests; the tests hold each to the
// published test vectors, and a session played by a window and referee at once to each other.

#include "rolls/lines/SessionFormat.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Raise std::runtime_error when the library fails.
Digest Sha256(std::span<const std::uint8_t> bytes);
Digest Sha256(std::string_view bytes);
Digest HmacSha256(std::span<const std::uint8_t> key, std::string_view message);

// The digests W1 to Wn of the players' words given in that order (SessionFormat.h).
std::vector<Digest> ChainOfWords(const std::vector<std::string>& words);

// The digest of a format-3 line in its session's chain: SHA-256 of its LineMessage (LineChain.h).
// Raises MalformedLine (JsonReader.h) for a text that is not JSON.
Digest LineDigest(std::string_view line);

// Fills bytes from the operating system's random source (getrandom); raises
// std::runtime_error when it cannot.
void SystemRandomBytes(std::span<std::uint8_t> bytes);
