// The texts of a session that a referee or a player types: words, a secret, a commitment, and the
// quoted form in which verify shows every text.
//
// Input: any bytes, read as one text, and split at its first NUL into two texts to compare.
// Properties:
// - Shown gives valid UTF-8 in quotes with no control character and no character that shows
//   nothing left unescaped, and tells apart two texts that differ;
// - ReadKey takes a text exactly when, without spaces, tabs and line ends around it, it is 64
//   hexadecimal digits; what it says of any other counts its characters;
// - LineTextProblem finds a problem exactly when the text is not UTF-8 or has a control character;
// - WhereTextsDiffer names a place in two texts that differ.

#include "rolls/lines/EscapedText.h"
#include "rolls/lines/SessionFormat.h"
#include "tests/fuzz/Require.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

bool HasControlByte(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

// A control character of either range: U+0000 to U+001F and U+007F, or U+0080 to U+009F, whose
// UTF-8 is 0xC2 and a byte from 0x80 to 0x9F.
bool HasControlCharacter(std::string_view text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) == 0xc2 &&
            static_cast<unsigned char>(text[i + 1]) <= 0x9f)
            return true;
    return HasControlByte(text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string what(text);

    const std::string shown = Shown(text);
    Require(IsUtf8(shown) && shown.front() == '"' && shown.back() == '"' && !HasControlByte(shown),
            "Shown gives quoted UTF-8 without control characters", what);
    Require(shown.find("\u200b") == std::string::npos &&
                shown.find("\u00a0") == std::string::npos &&
                shown.find("\ufeff") == std::string::npos,
            "Shown leaves no zero-width or no-break space unescaped", what);

    const std::size_t split = std::min(text.find('\0'), text.size());
    const std::string_view one = text.substr(0, split);
    const std::string_view other = text.substr(std::min(split + 1, text.size()));
    if (one != other) {
        Require(Shown(one) != Shown(other), "two texts that differ are shown apart", what);
        Require(
            WhereTextsDiffer(one, "one", other, "other").starts_with("they differ at character "),
            "where two texts differ is named", what);
    }

    constexpr std::string_view kAround = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kAround);
    const std::string_view bare =
        first == std::string_view::npos
            ? std::string_view()
            : text.substr(first, text.find_last_not_of(kAround) - first + 1);
    const bool isKey =
        bare.size() == 64 && std::all_of(bare.begin(), bare.end(), [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        });
    const KeyText key = ReadKey(text);
    Require(key.bytes.has_value() == isKey, "ReadKey takes 64 hexadecimal digits alone", what);
    if (!isKey)
        Require(key.problem.starts_with("this one has " + std::to_string(CharacterCount(bare)) +
                                        " character"),
                "ReadKey counts the characters it was given", what + "\n" + key.problem);

    Require(LineTextProblem(text).has_value() == (!IsUtf8(text) || HasControlCharacter(text)),
            "a line of words is refused for a control character or bytes that are not UTF-8", what);
    return 0;
}
