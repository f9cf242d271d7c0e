/*
 * Builds JSON text in text_ as the calls come, with one flag, separate_, deciding commas. Each
 * method that writes a value first calls Next, which adds a comma only when a value already stands
 * at the same level. Openers clear the flag so a first member takes none. Closers set it so a
 * following sibling is separated. Key clears it so the member's value follows the colon directly.
 */
#include "web/module/JsonWriter.h"

#include "shell/core/NumberText.h"

#include <fmt/compile.h>
#include <fmt/format.h>

#include <cmath>
#include <iterator>

void JsonWriter::Next() {
    if (separate_)
        text_ += ',';
    separate_ = true;
}

JsonWriter& JsonWriter::BeginObject() {
    Next();
    text_ += '{';
    separate_ = false;
    return *this;
}

JsonWriter& JsonWriter::EndObject() {
    text_ += '}';
    separate_ = true;
    return *this;
}

JsonWriter& JsonWriter::BeginArray() {
    Next();
    text_ += '[';
    separate_ = false;
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    text_ += ']';
    separate_ = true;
    return *this;
}

// Traced: BeginObject, Key("a"), Integer(1), Key("b") gives {"a":1,"b" because the flag is false
// after the colon and true after the 1.
JsonWriter& JsonWriter::Key(std::string_view key) {
    String(key);
    text_ += ':';
    separate_ = false; // the member's value follows without a comma
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view text) {
    Next();
    text_ += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            text_ += '\\';
            text_ += c;
        } else if (byte < 0x20) {
            constexpr char kHex[] = "0123456789abcdef";
            text_ += "\\u00";
            text_ += kHex[byte >> 4];
            text_ += kHex[byte & 0xF];
        } else {
            text_ += c; // UTF-8 bytes of other characters pass as they are
        }
    }
    text_ += '"';
    return *this;
}

JsonWriter& JsonWriter::String(const char* text) {
    return String(std::string_view(text == nullptr ? "" : text));
}

JsonWriter& JsonWriter::Integer(int n) {
    Next();
    fmt::format_to(std::back_inserter(text_), FMT_COMPILE("{}"), n);
    return *this;
}

JsonWriter& JsonWriter::Number(double x) {
    Next();
    if (!std::isfinite(x)) {
        text_ += "null"; // JSON has no NaN nor infinity
        return *this;
    }
    // The module ships SingleText already; a formatter of full doubles would add a kilobyte.
    text_ += SingleText(static_cast<float>(x));
    return *this;
}

JsonWriter& JsonWriter::Bool(bool b) {
    Next();
    text_ += b ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::Raw(std::string_view json) {
    Next();
    text_ += json;
    return *this;
}
