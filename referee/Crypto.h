#pragma once

// The session's cryptography, from OpenSSL's libcrypto.

#include "referee/SessionFormat.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

Digest Sha256(std::span<const std::uint8_t> bytes);
Digest Sha256(std::string_view bytes);
Digest HmacSha256(std::span<const std::uint8_t> key, std::string_view message);

// The digests W1 to Wn of the players' words given in that order (SessionFormat.h).
std::vector<Digest> ChainOfWords(const std::vector<std::string>& words);

// Fills bytes from the operating system's random source (getrandom); raises
// std::runtime_error when it cannot.
void SystemRandomBytes(std::span<std::uint8_t> bytes);
