#pragma once

// The chain of a format-3 session's lines (SessionFormat.h) and the calls that name a place in it.
// Toolkit-free and without any crypto library: the caller hashes what LineMessage lays out.

#include "rolls/lines/RapidJson.h"
#include "rolls/lines/SessionFormat.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// LineMessage(line), whose SHA-256 is the line's digest, byte for byte: the 23 bytes
// "referee-session-line-v3" and a 0 byte, then the line's value, written from what it holds, so
// that the order of its keys and the spelling of its numbers do not matter:
//   null: 'n'; false: 'f'; true: 't';
//   a number: 'i' and 8 bytes big-endian, two's complement, for a whole number from -2^63 to
//     2^63 - 1; 'u' and 8 bytes for a whole number from 2^63 to 2^64 - 1; else 'd' and the 8
//     bytes, big-endian, of the IEEE 754 double it reads as;
//   a text: 's', its length in bytes (8 bytes big-endian), its UTF-8;
//   a list: 'a', its count (8 bytes big-endian), its items;
//   an object: 'o', its count (8 bytes big-endian), then its members in the order of their keys'
//     UTF-8 bytes, each the key's length (8 bytes big-endian), the key and its value.
// The line is as ReadJson (JsonReader.h) read it, kDeepestJson levels deep at most.
std::string LineMessage(const rapidjson::Value& line);

// A head as a player types it in a chat: "@17:ab12cd34", the number of the last line (0 before
// any line) and the first kHeadDigits hexadecimal digits of its digest (of the commitment before
// any line).
inline constexpr std::size_t kHeadDigits = 8;
std::string HeadText(std::uint64_t number, const Digest& digest);

// A player's call: the head they saw and their words, written "@17:ab12cd34 fire at the bridge".
struct Call {
    std::uint64_t number = 0; // of the last line the caller saw
    std::string digits;       // the start of its digest, kHeadDigits to 64 hexadecimal digits
    std::string words;        // the rest, after one space
};

// Reads a call as its caller wrote it: "@", the number in decimal digits, ":", kHeadDigits to 64
// hexadecimal digits (either case), one space, and words that show something. Gives the call, or
// nothing and what is wrong with it, to follow "this call ".
struct CallText {
    std::optional<Call> call;
    std::string problem;
};
CallText ReadCall(std::string_view text);

// Whether a call names the head of the line at number with that digest.
bool NamesHead(const Call& call, std::uint64_t number, const Digest& digest);
