// The texts of a session as verify shows them and takes them: every hidden character escaped, two
// texts that look alike told apart, a secret read the same wherever it was pasted from.
#include "rolls/lines/EscapedText.h"
#include "rolls/lines/SessionFormat.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One row of the escaping table: a tag for the failure message, the raw text and its expected
// shown form, quotes included.
struct ShownCase {
    const char* tag;
    std::string text;
    std::string shown;
};

TEST(ShownText, every_hidden_character_is_escaped) {
    const ShownCase cases[] = {
        {"plain", "the dragon sleeps at noon", "\"the dragon sleeps at noon\""},
        {"quote and backslash", "a \"b\" \\c", "\"a \\\"b\\\" \\\\c\""},
        {"accents stay", "ünïcode — ok", "\"ünïcode — ok\""},
        {"zero-width space", "noon\u200b", "\"noon\\u{200B}\""},
        {"no-break space", "at\u00a0noon", "\"at\\u{00A0}noon\""},
        {"byte order mark", "\ufeffnoon", "\"\\u{FEFF}noon\""},
        {"direction mark", "noon\u202e", "\"noon\\u{202E}\""},
        {"tag character", "noon\U000E0041", "\"noon\\u{E0041}\""},
        {"tab and line end", "a\tb\n", "\"a\\u{0009}b\\u{000A}\""},
        {"C1 control", "a\u0085", "\"a\\u{0085}\""},
        {"not UTF-8", "a\xff", "\"a\\x{FF}\""},
        {"overlong slash", "\xc0\xaf", "\"\\x{C0}\\x{AF}\""},
    };
    for (const ShownCase& row : cases)
        EXPECT_EQ(Shown(row.text), row.shown) << row.tag;
    // With a limit of 3 the text is cut after three characters, and the full length, counted in
    // characters, follows.
    EXPECT_EQ(Shown("abcdef", 3), "\"abc...\" (6 characters)");
}

TEST(ShownText, where_two_texts_differ_is_named_by_character) {
    // Positions count characters from 1; when one text ends first, its side reads "the end".
    EXPECT_EQ(WhereTextsDiffer("noon\u200b", "the line", "noon", "the players' words"),
              "they differ at character 5: U+200B in the line, the end in the players' words");
    EXPECT_EQ(WhereTextsDiffer("dr\u0430gon", "one", "dragon", "other"),
              "they differ at character 3: '\u0430' (U+0430) in one, 'a' in other");
    // é is one character though two bytes, so the difference is reported at character 2.
    EXPECT_EQ(WhereTextsDiffer("é x", "one", "é\u00a0x", "other"),
              "they differ at character 2: a space (U+0020) in one, U+00A0 in other");
}

TEST(ShownText, words_are_one_line_of_UTF_8) {
    EXPECT_FALSE(LineTextProblem("the dragon — ünïcode\u200b"));
    EXPECT_EQ(LineTextProblem("two\nlines"),
              "character 4 is U+000A, a control character: give the words on one line");
    EXPECT_EQ(LineTextProblem("a\xff"), "character 2 is the byte 0xFF, which is not UTF-8");
    // Spaces and invisible characters alone count as showing nothing, as does the empty text; one
    // dot is enough to show something.
    EXPECT_TRUE(ShowsNothing("  \u200b\u00a0\u3000"));
    EXPECT_TRUE(ShowsNothing(""));
    EXPECT_FALSE(ShowsNothing(" . "));
}

TEST(ReadKey, takes_64_hex_digits_with_spaces_around_and_counts_characters) {
    const std::string hex(64, 'a');
    EXPECT_TRUE(ReadKey(hex).bytes);
    EXPECT_TRUE(ReadKey(" \t" + std::string(64, 'F') + "\r\n").bytes);
    const struct {
        std::string text;
        const char* problem;
    } refused[] = {
        {hex.substr(1), "this one has 63 characters"},
        {"", "this one has 0 characters"},
        {std::string(62, 'a') + "öö",
         "this one has 64 characters, and its character 63, 'ö' (U+00F6), is not a hexadecimal "
         "digit"},
        {std::string(32, 'a') + " " + std::string(32, 'a'),
         "this one has 65 characters, and its character 33, a space (U+0020), is not a "
         "hexadecimal digit"},
    };
    // Problems count characters, not bytes: 62 'a' plus "öö" is 64 characters in 66 bytes, so it
    // passes the length check and fails at character 63.
    for (const auto& row : refused) {
        const KeyText key = ReadKey(row.text);
        EXPECT_FALSE(key.bytes) << row.text;
        EXPECT_EQ(key.problem, row.problem);
    }
}

} // namespace
