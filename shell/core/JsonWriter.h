#pragma once

#include <cstddef>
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
    // A value the caller writes itself, of at most `most` bytes: Room gives where it starts, after
    // a comma where one is due, and Wrote takes its end. Nothing else is called between them.
    char* Room(std::size_t most);
    JsonWriter& Wrote(const char* end);

    // Ends a line of JSON lines: a newline, and the next value starts one without a comma.
    JsonWriter& EndLine();

    std::string_view text() const { return {buffer_.data(), size_}; }
    // Starts again with no text, keeping the room the last text took.
    void Clear();

private:
    void Next();
    // Room for n more bytes at the end of the text.
    char* Reserve(std::size_t n) {
        return buffer_.size() - size_ >= n ? buffer_.data() + size_ : Grow(n);
    }
    char* Grow(std::size_t n);
    void Put(char c);
    void Put(std::string_view text);
    // Writes text, quoted, and a colon after a key, if text needs no escape; else false, having
    // written nothing.
    bool PutPlain(std::string_view text, bool key);

    // The text is the first size_ bytes; the rest is room. Pieces are written in place: a line is
    // made of many short values, and appending each to a string costs more than writing it.
    std::string buffer_;
    std::size_t size_ = 0;
    bool separate_ = false; // a value stands before: the next one takes a comma
};
