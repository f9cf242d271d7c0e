/*
 * Builds the byte messages that are hashed or HMAC'd for a session's words, rolls and commitment.
 * Each message starts with a tag naming its kind and version, ended by a NUL. Numbers and lengths
 * follow as eight big-endian bytes, with variable text after its length, so field boundaries stay
 * unambiguous. The file also converts bytes to and from hexadecimal and takes a roll's 64-bit
 * state from its MAC. It reads a 64-digit hexadecimal key from text, explaining what is wrong when
 * the text is not one.
 */
#include "rolls/lines/SessionFormat.h"

#include "rolls/lines/EscapedText.h"

namespace {

constexpr std::string_view kWordsTag = "referee-session-words-v2";
constexpr std::string_view kRollTag = "referee-session-roll-v2";
constexpr std::string_view kRollTagV1 = "referee-session-roll-v1";
constexpr std::string_view kCommitmentTag = "referee-session-commitment-v3";
constexpr std::string_view kRollTagV3 = "referee-session-roll-v3";

// Writes all eight bytes, most significant first: 258 gives six zero bytes, then 0x01, 0x02.
void AppendBigEndian(std::string& bytes, std::uint64_t value) {
    for (int shift = 56; shift >= 0; shift -= 8)
        bytes += static_cast<char>((value >> shift) & 0xff);
}

// The NUL ends the tag, so a tag's text cannot run into the bytes that follow it.
void AppendTag(std::string& bytes, std::string_view tag) {
    bytes += tag;
    bytes += '\0';
}

void AppendBytes(std::string& bytes, std::span<const std::uint8_t> more) {
    bytes.append(reinterpret_cast<const char*>(more.data()), more.size());
}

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

std::string WordsMessage(const Digest& previous, std::string_view words) {
    std::string message;
    message.reserve(kWordsTag.size() + 1 + previous.size() + 8 + words.size());
    AppendTag(message, kWordsTag);
    AppendBytes(message, previous);
    AppendBigEndian(message, words.size());
    message += words;
    return message;
}

std::string RollMessage(const Digest& words, std::uint64_t number,
                        const std::optional<std::string>& call) {
    std::string message;
    AppendTag(message, kRollTag);
    AppendBytes(message, words);
    AppendBigEndian(message, number);
    // A missing call and an empty call both write a zero length and no text, so both give the same
    // message.
    AppendBigEndian(message, call ? call->size() : 0);
    if (call)
        message += *call;
    return message;
}

std::string RollMessageV1(std::string_view players, std::uint64_t roll) {
    std::string message;
    AppendTag(message, kRollTagV1);
    AppendBigEndian(message, players.size());
    message += players;
    AppendBigEndian(message, roll);
    return message;
}

std::string CommitmentMessage(std::span<const std::uint8_t> secret) {
    std::string message;
    AppendTag(message, kCommitmentTag);
    AppendBytes(message, secret);
    return message;
}

std::string RollMessageV3(const Digest& words, const Digest& head, std::uint64_t number,
                          const std::optional<std::string>& call) {
    std::string message;
    AppendTag(message, kRollTagV3);
    AppendBytes(message, words);
    AppendBytes(message, head);
    AppendBigEndian(message, number);
    AppendBigEndian(message, call ? call->size() : 0);
    if (call)
        message += *call;
    return message;
}

// Reads the MAC's first eight bytes big-endian. A MAC starting 01 02 00 00 00 00 00 00 gives
// 0x0102000000000000; the remaining 24 bytes are ignored.
std::uint64_t StateFromMac(std::span<const std::uint8_t, 32> mac) {
    std::uint64_t state = 0;
    for (std::size_t i = 0; i < 8; ++i)
        state = (state << 8) | mac[i];
    return state;
}

std::string Hex(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const std::uint8_t byte : bytes) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0xf];
    }
    return hex;
}

// Returns false on an odd length, leaving bytes as it was, or on a non-hexadecimal digit, leaving
// the pairs decoded before that digit. On success bytes holds exactly hex.size()/2 values.
bool FromHex(std::string_view hex, std::vector<std::uint8_t>& bytes) {
    if (hex.size() % 2 != 0)
        return false;
    bytes.clear();
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = HexDigit(hex[i]);
        const int low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return true;
}

// After trimming, only exactly 64 hexadecimal digits fill key.bytes. Anything else leaves bytes
// empty and sets problem to the character count. It also names the first character that is not a
// hexadecimal digit, if there is one.
KeyText ReadKey(std::string_view text) {
    constexpr std::string_view kAround = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kAround);
    // find_first_not_of gives npos for empty or all-whitespace text, which becomes an empty view
    // instead of a substr from npos.
    text = first == std::string_view::npos
               ? std::string_view()
               : text.substr(first, text.find_last_not_of(kAround) - first + 1);
    KeyText key;
    std::vector<std::uint8_t> bytes;
    if (text.size() == 64 && FromHex(text, bytes)) {
        key.bytes.emplace();
        std::copy(bytes.begin(), bytes.end(), key.bytes->begin());
        return key;
    }
    const std::size_t count = CharacterCount(text);
    key.problem =
        "this one has " + std::to_string(count) + (count == 1 ? " character" : " characters");
    const std::optional<NotedCharacter> stray =
        FirstCharacterWhere(text, [](char32_t c) { return c > 0x7f || HexDigit(char(c)) < 0; });
    if (stray)
        key.problem += ", and its character " + std::to_string(stray->position) + ", " +
                       stray->shown + ", is not a hexadecimal digit";
    return key;
}
