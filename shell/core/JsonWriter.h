#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// JSON text written in one pass, with no values built on the way: the command line's JSON lines
// and the answers the page's module gives the page. Objects, arrays, strings, whole numbers,
// short numbers with a fraction, true, false and null; commas are placed by the writer. The
// caller keeps the nesting right; nothing is checked.
//
// Strings are written as the lines have always had them: UTF-8 passes through unchanged but for
// the quote and the backslash, \b \t \n \f \r for those control characters and \u00xx for the
// other ones. Bytes that are not UTF-8 are each maximal part of a broken sequence written as one
// U+FFFD, so that every line is UTF-8 whatever a player typed.
class JsonWriter {
public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    // The name of the object's next member.
    JsonWriter& Key(std::string_view key);
    JsonWriter& String(std::string_view text);
    // nullptr, as the window tables have it for "no text", writes "".
    JsonWriter& String(const char* text);
    JsonWriter& Integer(std::int64_t n);
    JsonWriter& Unsigned(std::uint64_t n);
    // A number of at most six significant digits, such as a font's point size, as the desktop
    // writes a float (SingleText): JavaScript reads back the double that C++ has for the same
    // digits. Numbers with more digits lose them. null for NaN or an infinity, which JSON lacks.
    JsonWriter& Number(double x);
    JsonWriter& Bool(bool b);
    JsonWriter& Null();
    // A value another writer wrote, as it stands.
    JsonWriter& Raw(std::string_view json);

    // Ends a line of JSON lines: a newline, and the next value starts one without a comma.
    JsonWriter& EndLine();

    const std::string& text() const { return text_; }
    // Starts again with no text, keeping the room the last text took.
    void Clear();

private:
    void Next();
    // Writes text, quoted, then after, if text needs no escape and both are short; else false.
    bool PutPlain(std::string_view text, std::string_view after);

    std::string text_;
    bool separate_ = false; // a value stands before: the next one takes a comma
};
