#pragma once

#include <string>
#include <string_view>

// JSON text written in one pass, for the answers the module gives the page: objects, arrays,
// strings, whole numbers, short numbers with a fraction, and true or false. Commas are placed by
// the writer. Strings are UTF-8 and pass through unchanged but for the quote, the backslash and the
// control characters, which are escaped. The caller keeps the nesting right; nothing is checked.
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
    JsonWriter& Integer(int n);
    // A number of at most six significant digits, such as a font's point size, as the desktop
    // writes a float (SingleText): JavaScript reads back the double that C++ has for the same
    // digits. Numbers with more digits lose them. null for NaN or an infinity, which JSON lacks.
    JsonWriter& Number(double x);
    JsonWriter& Bool(bool b);
    // A value another writer wrote, as it stands.
    JsonWriter& Raw(std::string_view json);

    const std::string& text() const { return text_; }

private:
    void Next();

    std::string text_;
    bool separate_ = false; // a value stands before: the next one takes a comma
};
