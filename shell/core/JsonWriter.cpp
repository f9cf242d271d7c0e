#include "shell/core/JsonWriter.h"

#include "shell/core/NumberText.h"

#include <fmt/compile.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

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

// The bytes that are not written as they stand between quotes: the quote, the backslash, control
// characters and bytes beyond ASCII, which are looked at one by one. The keys and most texts of
// a line have none of them.
constexpr std::array<bool, 256> kNotPlain = [] {
    std::array<bool, 256> notPlain{};
    for (std::size_t byte = 0; byte < notPlain.size(); ++byte)
        notPlain[byte] = byte < 0x20 || byte >= 0x80 || byte == '"' || byte == '\\';
    return notPlain;
}();

} // namespace

void JsonWriter::Next() {
    if (separate_)
        Put(',');
    separate_ = true;
}

char* JsonWriter::Grow(std::size_t n) {
    buffer_.resize(std::max(2 * buffer_.size(), size_ + n + 256));
    return buffer_.data() + size_;
}

void JsonWriter::Put(char c) {
    *Reserve(1) = c;
    ++size_;
}

void JsonWriter::Put(std::string_view text) {
    std::copy(text.begin(), text.end(), Reserve(text.size()));
    size_ += text.size();
}

bool JsonWriter::PutPlain(std::string_view text, bool key) {
    // Copied as it is looked at: most texts are short, and a call to copy each costs more.
    char* const start = Reserve(text.size() + 4);
    char* end = start;
    if (separate_)
        *end++ = ',';
    *end++ = '"';
    for (const char c : text) {
        if (kNotPlain[static_cast<unsigned char>(c)])
            return false; // nothing is taken
        *end++ = c;
    }
    *end++ = '"';
    if (key)
        *end++ = ':';
    size_ += static_cast<std::size_t>(end - start);
    separate_ = !key; // after a key, its value follows without a comma
    return true;
}

JsonWriter& JsonWriter::EndLine() {
    Put('\n');
    separate_ = false;
    return *this;
}

void JsonWriter::Clear() {
    size_ = 0;
    separate_ = false;
}

JsonWriter& JsonWriter::BeginObject() {
    Next();
    Put('{');
    separate_ = false;
    return *this;
}

JsonWriter& JsonWriter::EndObject() {
    Put('}');
    separate_ = true;
    return *this;
}

JsonWriter& JsonWriter::BeginArray() {
    Next();
    Put('[');
    separate_ = false;
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    Put(']');
    separate_ = true;
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
    if (PutPlain(key, true))
        return *this;
    String(key);
    Put(':');
    separate_ = false; // the member's value follows without a comma
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view text) {
    if (PutPlain(text, false))
        return *this;
    Next();
    Put('"');
    std::size_t plain = 0; // bytes from here on that pass as they are
    const auto pass = [&](std::size_t upTo) {
        Put(text.substr(plain, upTo - plain));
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
            Put('\\');
            Put(static_cast<char>(byte));
        } else if (byte < 0x20) {
            constexpr std::string_view kShort = "btn_fr"; // \b \t \n \f \r; 0x0B has none
            if (byte >= 0x08 && byte <= 0x0D && byte != 0x0B) {
                Put('\\');
                Put(kShort[byte - 0x08]);
            } else {
                constexpr char kHex[] = "0123456789abcdef";
                Put("\\u00");
                Put(kHex[byte >> 4]);
                Put(kHex[byte & 0xF]);
            }
        } else {
            std::size_t broken = 0;
            length = SequenceLength(text.substr(i), &broken);
            if (length == 0) {
                Put(kReplacement);
                length = broken;
            } else {
                Put(text.substr(i, length));
            }
        }
        i += length;
        plain = i;
    }
    pass(text.size());
    Put('"');
    return *this;
}

JsonWriter& JsonWriter::String(const char* text) {
    return String(std::string_view(text == nullptr ? "" : text));
}

JsonWriter& JsonWriter::Integer(std::int64_t n) {
    return Wrote(fmt::format_to(Room(20), FMT_COMPILE("{}"), n));
}

JsonWriter& JsonWriter::Unsigned(std::uint64_t n) {
    return Wrote(fmt::format_to(Room(20), FMT_COMPILE("{}"), n));
}

JsonWriter& JsonWriter::Number(double x) {
    Next();
    if (!std::isfinite(x)) {
        Put("null"); // JSON has no NaN nor infinity
        return *this;
    }
    // The module ships SingleText already; a formatter of full doubles would add a kilobyte.
    Put(SingleText(static_cast<float>(x)));
    return *this;
}

JsonWriter& JsonWriter::Bool(bool b) {
    Next();
    Put(b ? "true" : "false");
    return *this;
}

JsonWriter& JsonWriter::Null() {
    Next();
    Put("null");
    return *this;
}

JsonWriter& JsonWriter::Raw(std::string_view json) {
    Next();
    Put(json);
    return *this;
}

char* JsonWriter::Room(std::size_t most) {
    Next();
    return Reserve(most);
}

JsonWriter& JsonWriter::Wrote(const char* end) {
    size_ = static_cast<std::size_t>(end - buffer_.data());
    return *this;
}
