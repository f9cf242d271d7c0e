/*
 * Turns the page's text of a press into PressInputs, and a PressRecord into the JSON the page
 * applies. InputsOf reads one length-prefixed value per tool input, in the tool's order, and reads
 * it as a 16-bit code where the input has codes. It throws std::invalid_argument at the first
 * piece out of form. WriteRecord writes absent texts as null and each draw as its single's bits.
 */
#include "web/module/PagePress.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

void WriteOptional(JsonWriter& out, const std::optional<std::string>& text) {
    if (text)
        out.String(*text);
    else
        out.Raw("null");
}

// The bits of a single (Emscripten's C++ library has no std::bit_cast).
std::uint32_t BitsOf(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

} // namespace

PressInputs InputsOf(const Tool& tool, std::string_view text) {
    std::vector<InputValue> values;
    for (const ToolInput& input : tool.inputs) {
        const std::size_t colon = text.find(':');
        std::size_t length = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + colon, length);
        // Traced for a count then a code, "2:121:2": the colon is at 1, the length is 2, the value
        // is "12", and four bytes are dropped. The rest, "1:2", then gives "2", read as code 2. A
        // length that runs past the text's end is refused.
        if (colon == std::string_view::npos || error != std::errc() || end != text.data() + colon ||
            length > text.size() - colon - 1)
            throw std::invalid_argument("the press's inputs are not as the page writes them");
        const std::string value(text.substr(colon + 1, length));
        text.remove_prefix(colon + 1 + length);
        if (input.codes != nullptr) {
            Int16 code = 0;
            const auto [last, wrong] =
                std::from_chars(value.data(), value.data() + value.size(), code);
            // from_chars accepts neither a '+' nor leading spaces, and a number beyond Int16's
            // range fails. So "+2", " 2", "" and "40000" all throw.
            if (wrong != std::errc() || last != value.data() + value.size())
                throw std::invalid_argument("a code of the press is not a 16-bit number");
            values.emplace_back(code);
        } else {
            values.emplace_back(value);
        }
    }
    return PressInputs(tool.inputs, std::move(values));
}

void WriteRecord(JsonWriter& out, const Tool& tool, const PressRecord& record) {
    out.BeginObject();
    out.Key("fields").BeginArray();
    for (const FieldWrite& write : record.Shown())
        out.BeginArray().String(write.field).String(write.text).EndArray();
    out.EndArray();
    WriteOptional(out.Key("message"), record.message);
    WriteOptional(out.Key("error"), record.error);
    // Only a record with a result gets an announcement; otherwise the member is null.
    WriteOptional(out.Key("announcement"),
                  record.HasResult() ? std::optional(Announcement(tool, record)) : std::nullopt);
    out.Key("draws").BeginArray();
    // The cast to int keeps all 32 bits, so a single with its sign bit set, such as -1.0f (bits
    // bf800000), is written as a negative whole number.
    for (const RecordedDraw& draw : record.draws)
        out.BeginArray()
            .Bool(draw.reseeded)
            .Integer(static_cast<int>(BitsOf(draw.value)))
            .EndArray();
    out.EndArray();
    out.EndObject();
}
