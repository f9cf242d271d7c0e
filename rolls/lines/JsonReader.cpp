#include "rolls/lines/JsonReader.h"

#include "rolls/lines/EscapedText.h"

#include <fast_float/fast_float.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace {

using rapidjson::Value;

// Hands a document's SAX handler every event as it is, but for numbers, which it reads itself from
// their text: a whole number as a whole number when it fits, anything else as the double nearest
// to it (fast_float). Stops the reading at an object or a list deeper than kDeepestJson.
class ExactNumbers {
public:
    explicit ExactNumbers(rapidjson::Document& document) : document_(document) {}

    bool TooDeep() const { return depth_ > kDeepestJson; }

    bool Null() { return document_.Null(); }
    bool Bool(bool b) { return document_.Bool(b); }
    bool Int(int i) { return document_.Int(i); }
    bool Uint(unsigned i) { return document_.Uint(i); }
    bool Int64(std::int64_t i) { return document_.Int64(i); }
    bool Uint64(std::uint64_t i) { return document_.Uint64(i); }
    bool Double(double d) { return document_.Double(d); }
    bool String(const char* text, rapidjson::SizeType length, bool copy) {
        return document_.String(text, length, copy);
    }
    bool StartObject() { return Deeper() && document_.StartObject(); }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) {
        return document_.Key(text, length, copy);
    }
    bool EndObject(rapidjson::SizeType members) {
        --depth_;
        return document_.EndObject(members);
    }
    bool StartArray() { return Deeper() && document_.StartArray(); }
    bool EndArray(rapidjson::SizeType elements) {
        --depth_;
        return document_.EndArray(elements);
    }

    bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
        const char* end = text + length;
        const bool whole =
            std::none_of(text, end, [](char c) { return c == '.' || c == 'e' || c == 'E'; });
        if (whole && text[0] != '-') {
            std::uint64_t value = 0;
            if (const auto [stop, error] = std::from_chars(text, end, value); error == std::errc())
                return document_.Uint64(value);
        } else if (whole) {
            std::int64_t value = 0;
            if (const auto [stop, error] = std::from_chars(text, end, value); error == std::errc())
                return document_.Int64(value);
        }
        double value = 0;
        const auto result = fast_float::from_chars(text, end, value);
        return result.ec == std::errc() && result.ptr == end && std::isfinite(value) &&
               document_.Double(value);
    }

private:
    bool Deeper() { return ++depth_ <= kDeepestJson; }

    rapidjson::Document& document_;
    int depth_ = 0; // of the objects and lists open
};

// Refuses a key given twice in one object, anywhere in the value: readers differ on which of the
// two counts, so a line with one could show each reader another roll. Goes as deep as the value,
// kDeepestJson levels at most.
bool HasRepeatedKey(const Value& value) {
    if (value.IsArray())
        return std::any_of(value.Begin(), value.End(), HasRepeatedKey);
    if (!value.IsObject())
        return false;
    const auto name = [](const auto& member) {
        return std::string_view(member.name.GetString(), member.name.GetStringLength());
    };
    for (auto member = value.MemberBegin(); member != value.MemberEnd(); ++member) {
        if (HasRepeatedKey(member->value))
            return true;
        // Objects of a line have a few dozen keys at most: no need to sort them.
        if (value.MemberCount() <= 64) {
            for (auto other = value.MemberBegin(); other != member; ++other)
                if (name(*other) == name(*member))
                    return true;
        }
    }
    if (value.MemberCount() <= 64)
        return false;
    std::vector<std::string_view> names;
    for (const auto& member : value.GetObject())
        names.push_back(name(member));
    std::sort(names.begin(), names.end());
    return std::adjacent_find(names.begin(), names.end()) != names.end();
}

} // namespace

void ReadJson(std::string_view text, rapidjson::Document& document) {
    if (text.starts_with("\xEF\xBB\xBF"))
        throw MalformedLine("it starts with a byte-order mark");
    if (!IsUtf8(text))
        throw MalformedLine("it is not UTF-8");
    rapidjson::MemoryStream stream(text.data(), text.size());
    bool parsed = false;
    bool tooDeep = false;
    auto parse = [&](rapidjson::Document& handler) {
        ExactNumbers exact(handler);
        rapidjson::Reader reader;
        // Iterative: the reader keeps its place in a stack of its own, not in the call stack.
        constexpr unsigned kFlags =
            rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseIterativeFlag;
        parsed = !reader.Parse<kFlags>(stream, exact).IsError();
        tooDeep = exact.TooDeep();
        return parsed;
    };
    document.Populate(parse);
    if (tooDeep)
        throw MalformedLine("it nests deeper than " + std::to_string(kDeepestJson) + " levels");
    if (!parsed)
        throw MalformedLine("it is not JSON");
    if (HasRepeatedKey(document))
        throw MalformedLine("it has a key twice in one object");
}
