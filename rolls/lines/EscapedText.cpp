/*
 * Walks UTF-8 text one character at a time with Decode, which gives a code point and its length in
 * bytes. A byte that does not start a well-formed sequence comes back alone and marked invalid, so
 * every walk advances by at least one byte and covers each byte once. Shown, CharacterCount,
 * ShowsNothing and LineTextProblem walk through ForEachCharacter; FirstCharacterWhere,
 * WhereTextsDiffer and IsUtf8 step with Decode directly. Escaped and Noted render each character,
 * for display and for messages, sharing IsControl, IsUnseen and the hex writer CodeText.
 */
#include "rolls/lines/EscapedText.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// One character of UTF-8 text: its code point and its length in bytes, or a single byte that is
// not UTF-8 (overlong forms, surrogates and code points past U+10FFFF are not).
struct Character {
    char32_t code = 0;
    std::size_t length = 1;
    bool valid = false;
};

// The lead byte gives the length and the payload bits, and each continuation byte adds six more.
// For E2 80 8B, lead 0xE2 gives length 3 and code 0x2, then 0x80 makes 0x80, then 0x8B makes
// 0x200B.
Character Decode(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) {
        return static_cast<unsigned char>(text[at + i]);
    };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return {lead, 1, true};
    std::size_t length = 0;
    char32_t code = 0;
    char32_t lowest = 0;
    if ((lead & 0xe0) == 0xc0) {
        length = 2, code = lead & 0x1f, lowest = 0x80;
    } else if ((lead & 0xf0) == 0xe0) {
        length = 3, code = lead & 0x0f, lowest = 0x800;
    } else if ((lead & 0xf8) == 0xf0) {
        length = 4, code = lead & 0x07, lowest = 0x10000;
    } else {
        return {lead, 1, false};
    }
    // A sequence cut short by the end of the text is one invalid byte, and each continuation byte
    // after it is then refused alone by the lead-byte checks.
    if (at + length > text.size())
        return {lead, 1, false};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80)
            return {lead, 1, false};
        code = (code << 6) | (byte(i) & 0x3f);
    }
    // lowest refuses overlong forms. For example, C0 80 decodes to 0, which is below 0x80, so it
    // is not read as NUL.
    if (code < lowest || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
        return {lead, 1, false};
    return {code, length, true};
}

// Each character is handed over with its own bytes, so callers can copy a valid character through
// unchanged.
template <typename Each> void ForEachCharacter(std::string_view text, Each each) {
    for (std::size_t at = 0; at < text.size();) {
        const Character character = Decode(text, at);
        each(character, text.substr(at, character.length));
        at += character.length;
    }
}

// The C0 controls, DEL, and the C1 controls.
bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7f && c <= 0x9f);
}

// Characters that show nothing or pass for a plain space: the other spaces, the zero-width and
// formatting characters, the fillers and the selectors.
bool IsUnseen(char32_t c) {
    static constexpr std::array<std::pair<char32_t, char32_t>, 22> kRanges{{
        {0x00a0, 0x00a0},   {0x00ad, 0x00ad},    {0x034f, 0x034f},   {0x061c, 0x061c},
        {0x115f, 0x1160},   {0x1680, 0x1680},    {0x17b4, 0x17b5},   {0x180b, 0x180f},
        {0x2000, 0x200f},   {0x2028, 0x202f},    {0x205f, 0x206f},   {0x2800, 0x2800},
        {0x3000, 0x3000},   {0x3164, 0x3164},    {0xfe00, 0xfe0f},   {0xfeff, 0xfeff},
        {0xffa0, 0xffa0},   {0xfff0, 0xfffb},    {0x1bca0, 0x1bca3}, {0x1d173, 0x1d17a},
        {0xe0000, 0xe0fff}, {0xf0000, 0x10ffff},
    }};
    return std::any_of(kRanges.begin(), kRanges.end(),
                       [c](const auto& range) { return c >= range.first && c <= range.second; });
}

// Writes the low digits hex digits of code in upper case, most significant first. 0x200B with 4
// gives 200B; an invalid byte 0xC3 with 2 gives C3.
std::string CodeText(char32_t code, int digits) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        text += kDigits[(code >> shift) & 0xf];
    return text;
}

// Four digits at least, more only as the code point needs: 0x1F600 takes five, 0x10FFFF six.
int CodeDigits(char32_t code) {
    return code > 0xffff ? (code > 0xfffff ? 6 : 5) : 4;
}

std::string Escaped(const Character& character, std::string_view bytes) {
    // An invalid character's code is its raw byte, so two digits hold it.
    if (!character.valid)
        return "\\x{" + CodeText(character.code, 2) + "}";
    // A literal quote or backslash would otherwise read as the end of the text or the start of an
    // escape.
    if (character.code == '"')
        return "\\\"";
    if (character.code == '\\')
        return "\\\\";
    if (IsControl(character.code) || IsUnseen(character.code))
        return "\\u{" + CodeText(character.code, CodeDigits(character.code)) + "}";
    return std::string(bytes);
}

std::string Noted(const Character& character, std::string_view bytes) {
    if (!character.valid)
        return "the byte 0x" + CodeText(character.code, 2) + ", which is not UTF-8";
    const std::string code = "U+" + CodeText(character.code, CodeDigits(character.code));
    // A plain space is named as well as coded so it is not taken for nothing. Control and unseen
    // characters show only their U+ code.
    if (IsControl(character.code) || IsUnseen(character.code) || character.code == ' ')
        return character.code == ' ' ? "a space (" + code + ")" : code;
    // ASCII is shown as it is. A character beyond ASCII may pass for another, so its code point
    // follows it.
    if (character.code < 0x80)
        return "'" + std::string(bytes) + "'";
    return "'" + std::string(bytes) + "' (" + code + ")";
}

} // namespace

std::string Shown(std::string_view text, std::size_t most) {
    std::string shown = "\"";
    std::size_t count = 0;
    ForEachCharacter(text, [&](const Character& character, std::string_view bytes) {
        // Characters past most are still counted, so the total can be reported.
        if (most == 0 || count < most)
            shown += Escaped(character, bytes);
        ++count;
    });
    shown += '"';
    // The ellipsis goes inside the closing quote: most 3 on abcdef gives "abc..." (6 characters).
    if (most > 0 && count > most)
        shown.insert(shown.size() - 1, "...");
    if (most > 0 && count > most)
        shown += " (" + std::to_string(count) + " characters)";
    return shown;
}

std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    ForEachCharacter(text, [&count](const Character&, std::string_view) { ++count; });
    return count;
}

std::optional<NotedCharacter> FirstCharacterWhere(std::string_view text,
                                                  const std::function<bool(char32_t)>& that) {
    std::size_t position = 0;
    for (std::size_t at = 0; at < text.size();) {
        const Character character = Decode(text, at);
        // Positions start at 1, and an invalid byte counts as one character, as in CharacterCount.
        ++position;
        // The predicate sees U+FFFD for an invalid byte, while Noted still describes the byte
        // itself.
        if (that(character.valid ? character.code : U'\uFFFD'))
            return NotedCharacter{position, Noted(character, text.substr(at, character.length))};
        at += character.length;
    }
    return std::nullopt;
}

std::string WhereTextsDiffer(std::string_view one, std::string_view oneName, std::string_view other,
                             std::string_view otherName) {
    std::size_t position = 1;
    std::size_t at = 0;
    for (;;) {
        const bool oneEnds = at >= one.size();
        const bool otherEnds = at >= other.size();
        // A text that has ended gets a default Character and empty bytes, so both sides can still
        // be noted.
        const Character a = oneEnds ? Character{} : Decode(one, at);
        const Character b = otherEnds ? Character{} : Decode(other, at);
        const std::string_view aBytes = oneEnds ? std::string_view() : one.substr(at, a.length);
        const std::string_view bBytes = otherEnds ? std::string_view() : other.substr(at, b.length);
        if (oneEnds || otherEnds || aBytes != bBytes) {
            // Both end together only when every character matched, that is, when the texts are
            // byte for byte equal.
            if (oneEnds && otherEnds)
                return "they are the same";
            const std::string aNoted = oneEnds ? "the end" : Noted(a, aBytes);
            const std::string bNoted = otherEnds ? "the end" : Noted(b, bBytes);
            return "they differ at character " + std::to_string(position) + ": " + aNoted + " in " +
                   std::string(oneName) + ", " + bNoted + " in " + std::string(otherName);
        }
        // Everything before was byte-equal, so advancing both texts by a's length keeps at on the
        // same offset in each.
        at += a.length;
        ++position;
    }
}

bool ShowsNothing(std::string_view text) {
    bool nothing = true;
    ForEachCharacter(text, [&nothing](const Character& character, std::string_view) {
        // Any invalid byte makes the text show something. An empty text leaves nothing true.
        nothing = nothing && character.valid && (character.code == ' ' || IsUnseen(character.code));
    });
    return nothing;
}

bool IsUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        if (static_cast<unsigned char>(text[at]) < 0x80) { // most lines are ASCII throughout
            ++at;
            continue;
        }
        const Character character = Decode(text, at);
        if (!character.valid)
            return false;
        at += character.length;
    }
    return true;
}

std::optional<std::string> LineTextProblem(std::string_view text) {
    std::optional<std::string> problem;
    std::size_t position = 0;
    ForEachCharacter(text, [&](const Character& character, std::string_view bytes) {
        ++position;
        // Only the first problem is kept, but position still counts to the end.
        if (problem)
            return;
        if (!character.valid || IsControl(character.code))
            problem = "character " + std::to_string(position) + " is " + Noted(character, bytes) +
                      (character.valid ? ", a control character: give the words on one line" : "");
    });
    return problem;
}
