#pragma once

// Texts that a player must read exactly: the words a session's players gave, the values in a
// verdict. Two texts that look alike must look different when they differ, so every character
// that a reader cannot see, or cannot tell from a plain space, is written as an escape.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The text in double quotes, with \" and \\ for a quote and a backslash, \u{XXXX} for a control
// character, any space but the plain one, and the characters that show nothing (zero-width
// spaces and joiners, direction marks, variation selectors, tags, fillers, the byte order mark),
// and \x{XX} for a byte that is not UTF-8. Everything else stands as it is. With most above 0, a
// text of more characters shows its first most and then how many it has in all.
std::string Shown(std::string_view text, std::size_t most = 0);

// The number of characters (code points) of a UTF-8 text; a byte that is not UTF-8 counts as one.
std::size_t CharacterCount(std::string_view text);

// A character noted for a message: its place (from 1, in characters) and how it looks, as 'a',
// or U+200B, or 'а' (U+0430) for a letter that could pass for another; "the end" past the last.
struct NotedCharacter {
    std::size_t position = 0;
    std::string shown;
};

// The first character for which that holds (a byte that is not UTF-8 is given as U+FFFD).
std::optional<NotedCharacter> FirstCharacterWhere(std::string_view text,
                                                  const std::function<bool(char32_t)>& that);

// Where two texts that differ part: "they differ at character 26: U+200B in the line, the end in
// the players' words", with the names of the two as given.
std::string WhereTextsDiffer(std::string_view one, std::string_view oneName, std::string_view other,
                             std::string_view otherName);

// Whether a text is UTF-8 throughout.
bool IsUtf8(std::string_view text);

// Whether a text shows nothing: every character is a space or one that shows nothing (it may be
// empty).
bool ShowsNothing(std::string_view text);

// Whether a text is UTF-8 with no control character (U+0000 to U+001F, U+007F to U+009F): one
// line that can be shown. Gives what is wrong, or nothing.
std::optional<std::string> LineTextProblem(std::string_view text);
