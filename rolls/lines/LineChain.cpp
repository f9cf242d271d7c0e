/*
 * Lays out a session line's value as the byte message whose SHA-256 chains the lines, and reads
 * the calls players write against a head. LineMessage writes the tag and a zero byte, then
 * AppendValue walks the value depth first. Each kind gets one letter, and lengths and counts are
 * written as 8 big-endian bytes. An object's members are sorted by key, so neither key order nor
 * number spelling changes the bytes. HeadText writes a head, ReadCall parses a call written
 * against one, and NamesHead matches a parsed call to a line's number and digest. No state is kept
 * between calls.
 */
#include "rolls/lines/LineChain.h"

#include "rolls/lines/EscapedText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <span>
#include <vector>

namespace {

// Starts every message, so changing it changes every line's digest and the heads that players
// quote.
constexpr std::string_view kLineTag = "referee-session-line-v3";

// Most significant byte first whatever the host: on a little-endian host the bytes are swapped
// before they are copied, so 1 becomes 00 00 00 00 00 00 00 01.
void AppendBigEndian(std::string& bytes, std::uint64_t value) {
    // Written at once: this runs for every value of every line checked.
    const std::uint64_t big =
        std::endian::native == std::endian::little ? __builtin_bswap64(value) : value;
    bytes.append(reinterpret_cast<const char*>(&big), sizeof big);
}

void AppendText(std::string& bytes, std::string_view text) {
    // The length before the bytes keeps neighbouring texts apart: "ab" then "c" is 2,a,b,1,c while
    // "a" then "bc" is 1,a,2,b,c.
    AppendBigEndian(bytes, text.size());
    bytes += text;
}

void AppendNumber(std::string& bytes, const rapidjson::Value& number) {
    // RapidJSON marks any integer that fits int64 as IsInt64, so negatives and small positives
    // take 'i' here and only 2^63 to 2^64 - 1 reach the 'u' branch.
    if (number.IsInt64()) {
        bytes += 'i';
        // The cast keeps the two's-complement bits, so -1 is written as eight ff bytes.
        AppendBigEndian(bytes, static_cast<std::uint64_t>(number.GetInt64()));
        return;
    }
    if (number.IsUint64()) {
        bytes += 'u';
        AppendBigEndian(bytes, number.GetUint64());
        return;
    }
    // A whole number spelt with a point or an exponent is the same number as spelt without.
    const double value = number.GetDouble();
    // 2^63 is exact as a double, and the strict < keeps the int64 cast in range: 5.0 and 5e0 give
    // 'i' and 5, as 5 does, and 1e19 gives 'u'.
    constexpr double kTwo63 = 9223372036854775808.0;
    if (value == std::floor(value) && value >= -kTwo63 && value < kTwo63) {
        bytes += 'i';
        AppendBigEndian(bytes, static_cast<std::uint64_t>(static_cast<std::int64_t>(value)));
    } else if (value == std::floor(value) && value >= kTwo63 && value < 2 * kTwo63) {
        bytes += 'u';
        AppendBigEndian(bytes, static_cast<std::uint64_t>(value));
    } else {
        // Anything not whole or beyond 2^64, NaN and infinities included, falls here and is kept
        // as its raw bits, so 0.5 is written as 'd' and 3fe0000000000000.
        bytes += 'd';
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits); // the page's library has no std::bit_cast
        AppendBigEndian(bytes, bits);
    }
}

// As deep as the value, which ReadJson has kept to kDeepestJson levels.
void AppendValue(std::string& bytes, const rapidjson::Value& value) {
    // Every kind but an object returns from the switch; an object breaks out to the member sorting
    // below.
    switch (value.GetType()) {
    case rapidjson::kNullType:
        bytes += 'n';
        return;
    case rapidjson::kFalseType:
        bytes += 'f';
        return;
    case rapidjson::kTrueType:
        bytes += 't';
        return;
    case rapidjson::kNumberType:
        AppendNumber(bytes, value);
        return;
    case rapidjson::kStringType:
        bytes += 's';
        AppendText(bytes, {value.GetString(), value.GetStringLength()});
        return;
    case rapidjson::kArrayType:
        bytes += 'a';
        AppendBigEndian(bytes, value.Size());
        for (const rapidjson::Value& item : value.GetArray())
            AppendValue(bytes, item);
        return;
    case rapidjson::kObjectType:
        break;
    }
    bytes += 'o';
    AppendBigEndian(bytes, value.MemberCount());
    using Member = rapidjson::Value::Member;
    const auto key = [](const Member* member) {
        return std::string_view(member->name.GetString(), member->name.GetStringLength());
    };
    // std::string_view compares as unsigned char, so this is the order of the keys' UTF-8 bytes;
    // ReadJson allows no repeated key, so the order is total.
    const auto before = [&key](const Member* one, const Member* other) {
        return key(one) < key(other);
    };
    // A line's objects have a few keys, mostly in order already (the draws'): no sort for those,
    // and no allocation but for a large object.
    std::array<const Member*, 32> few{};
    std::vector<const Member*> many;
    std::span<const Member*> members;
    if (value.MemberCount() <= few.size()) {
        members = std::span(few.data(), value.MemberCount());
    } else {
        many.resize(value.MemberCount());
        members = many;
    }
    std::size_t i = 0;
    for (const Member& member : value.GetObject())
        members[i++] = &member;
    // The linear check spares the sort for objects already in key order.
    if (!std::is_sorted(members.begin(), members.end(), before))
        std::sort(members.begin(), members.end(), before);
    for (const Member* member : members) {
        AppendText(bytes, key(member));
        AppendValue(bytes, member->value);
    }
}

// The -1 ends ReadCall's scan of a head's digits at the first character that is not hexadecimal.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::string LineMessage(const rapidjson::Value& line) {
    std::string message;
    // Only sizes the buffer up front; the bytes of the message do not depend on it.
    message.reserve(4096);
    message += kLineTag;
    // Appended as a char, so the zero byte goes in.
    message += '\0';
    AppendValue(message, line);
    return message;
}

std::string HeadText(std::uint64_t number, const Digest& digest) {
    return "@" + std::to_string(number) + ":" +
           Hex(std::span<const std::uint8_t>(digest.data(), kHeadDigits / 2));
}

// On any failure, problem is set and call stays empty; on success, problem stays empty.
CallText ReadCall(std::string_view text) {
    constexpr const char* kForm = "does not start with the head it follows, as @17:ab12cd34, then "
                                  "a space and the caller's words";
    CallText read;
    if (text.empty() || text[0] != '@') {
        read.problem = kForm;
        return read;
    }
    const std::size_t colon = text.find(':');
    // With no colon the number is taken as empty, so the check below refuses the text.
    const std::string_view number = text.substr(1, colon == text.npos ? 0 : colon - 1);
    Call call;
    const auto [stop, error] =
        std::from_chars(number.data(), number.data() + number.size(), call.number);
    // This refuses a missing colon, no digits, trailing non-digits as in "@1x:", overflow, a
    // leading zero as in "@017:", and numbers above kLargestJsonInteger; "@0:" passes.
    if (colon == text.npos || number.empty() || stop != number.data() + number.size() ||
        error != std::errc() || (number.size() > 1 && number[0] == '0') ||
        call.number > kLargestJsonInteger) {
        read.problem = kForm;
        return read;
    }
    std::size_t end = colon + 1;
    while (end < text.size() && HexDigit(text[end]) >= 0)
        ++end;
    const std::size_t digits = end - colon - 1;
    // The hex digits must be followed by exactly a space. "@17:ab12cd3 x" has 7 digits and gets
    // the count message, while "@17:ab12cd34x" stops at the x with 8 digits and gets the form
    // message.
    if (digits < kHeadDigits || digits > 64 || end == text.size() || text[end] != ' ') {
        read.problem = digits < kHeadDigits || digits > 64
                           ? "names a head with " + std::to_string(digits) +
                                 " hexadecimal digits, where a head has " +
                                 std::to_string(kHeadDigits) + " to 64"
                           : std::string(kForm);
        return read;
    }
    for (std::size_t i = colon + 1; i < end; ++i)
        call.digits += static_cast<char>(HexDigit(text[i]) < 10 ? text[i] : text[i] | 0x20);
    // Everything after the first space, further spaces included.
    call.words = text.substr(end + 1);
    if (ShowsNothing(call.words)) {
        read.problem = "has no words after its head";
        return read;
    }
    read.call = std::move(call);
    return read;
}

bool NamesHead(const Call& call, std::uint64_t number, const Digest& digest) {
    // Any prefix length from kHeadDigits to 64 digits matches, as long as the number is the same.
    return call.number == number && Hex(digest).starts_with(call.digits);
}
