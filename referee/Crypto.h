#pragma once

// The session's cryptography, from OpenSSL's libcrypto.

#include "referee/SessionCheck.h"

#include <cstdint>
#include <span>
#include <string_view>

Digest Sha256(std::span<const std::uint8_t> bytes);
Digest HmacSha256(std::span<const std::uint8_t> key, std::string_view message);

// Fills bytes from the operating system's random source (getrandom); raises
// std::runtime_error when it cannot.
void SystemRandomBytes(std::span<std::uint8_t> bytes);
