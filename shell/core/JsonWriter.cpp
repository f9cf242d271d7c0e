#include "shell/core/JsonWriter.h"

#include "shell/core/NumberText.h"

#include <fmt/compile.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD

// How many bytes the well-formed UTF-8 sequence at the start of text takes (1 to 4), or 0 when
// no well-formed sequence starts there; then *broken is how many bytes make up the maximal part
// of one that does (at least 1), which is replaced as one character. Well-formed is as Unicode
// has it (Table 3-7): no overlong forms, no surrogates, nothing above U+10FFFF.
std::size_t SequenceLength(std::string_view text, std::size_t* broken) {
    const auto byte = [&](std::size_t i) {
        return static_cast<unsigned char>(text[i]);
    };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80; // the range the second byte must lie in
    unsigned char high = 0xBF;
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0; // overlong below
        else if (lead == 0xED)
            high = 0x9F; // surrogates above
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        *broken = 1;
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const bool fits = i < text.size() && byte(i) >= (i == 1 ? low : 0x80) &&
                          byte(i) <= (i == 1 ? high : 0xBF);
        if (!fits) {
            *broken = i;
            return 0;
        }
    }
    return length;
}

// Whether text is written as it stands between quotes: no quote, backslash, control character
// or byte beyond ASCII, as are the keys and most texts of a line.
bool Plain(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x80 || c == '"' || c == '\\')
            return false;
    }
    return true;
}

} // namespace

void JsonWriter::Next() {
    if (separate_)
        text_ += ',';
    separate_ = true;
}

bool JsonWriter::PutPlain(std::string_view text, std::string_view after) {
    // One append of the comma, the quoted text and what follows: a line is made of many short
    // values, and each append costs a call.
    char piece[128];
    if (text.size() + after.size() + 3 > sizeof piece || !Plain(text))
        return false;
    char* end = piece;
    if (separate_)
        *end++ = ',';
    *end++ = '"';
    end = std::copy(text.begin(), text.end(), end);
    *end++ = '"';
    end = std::copy(after.begin(), after.end(), end);
    text_.append(piece, end);
    separate_ = after.empty(); // after a key, its value follows without a comma
    return true;
}

JsonWriter& JsonWriter::EndLine() {
    text_ += '\n';
    separate_ = false;
    return *this;
}

void JsonWriter::Clear() {
    text_.clear();
    separate_ = false;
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

JsonWriter& JsonWriter::Key(std::string_view key) {
    if (PutPlain(key, ":"))
        return *this;
    String(key);
    text_ += ':';
    separate_ = false; // the member's value follows without a comma
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view text) {
    if (PutPlain(text, ""))
        return *this;
    Next();
    text_ += '"';
    std::size_t plain = 0; // bytes from here on that pass as they are
    const auto pass = [&](std::size_t upTo) {
        text_.append(text.data() + plain, upTo - plain);
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\') {
            ++i;
            continue;
        }
        pass(i);
        std::size_t length = 1;
        if (byte == '"' || byte == '\\') {
            text_ += '\\';
            text_ += static_cast<char>(byte);
        } else if (byte < 0x20) {
            constexpr std::string_view kShort = "btn_fr"; // \b \t \n \f \r; 0x0B has none
            if (byte >= 0x08 && byte <= 0x0D && byte != 0x0B) {
                text_ += '\\';
                text_ += kShort[byte - 0x08];
            } else {
                constexpr char kHex[] = "0123456789abcdef";
                text_ += "\\u00";
                text_ += kHex[byte >> 4];
                text_ += kHex[byte & 0xF];
            }
        } else {
            std::size_t broken = 0;
            length = SequenceLength(text.substr(i), &broken);
            if (length == 0) {
                text_ += kReplacement;
                length = broken;
            } else {
                text_.append(text.data() + i, length);
            }
        }
        i += length;
        plain = i;
    }
    pass(text.size());
    text_ += '"';
    return *this;
}

JsonWriter& JsonWriter::String(const char* text) {
    return String(std::string_view(text == nullptr ? "" : text));
}

JsonWriter& JsonWriter::Integer(std::int64_t n) {
    Next();
    fmt::format_to(std::back_inserter(text_), FMT_COMPILE("{}"), n);
    return *this;
}

JsonWriter& JsonWriter::Unsigned(std::uint64_t n) {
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

JsonWriter& JsonWriter::Null() {
    Next();
    text_ += "null";
    return *this;
}

JsonWriter& JsonWriter::Raw(std::string_view json) {
    Next();
    text_ += json;
    return *this;
}
