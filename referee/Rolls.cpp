#include "referee/Rolls.h"

#include "referee/SessionLine.h"

#include <fmt/compile.h>
#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <variant>
#include <vector>

namespace {

using nlohmann::ordered_json;

Int16 CodeInput(const ordered_json& value, const std::string& name) {
    if (!value.is_number_integer() ||
        value.get<std::int64_t>() < std::numeric_limits<Int16>::min() ||
        value.get<std::int64_t>() > std::numeric_limits<Int16>::max())
        throw std::invalid_argument("the input " + name + " is not a code");
    return static_cast<Int16>(value.get<std::int64_t>());
}

// The values of a line, written as nlohmann::json writes them: a text, a whole number, true or
// false, and a real number as the shortest digits that read back as it, with ".0" when whole,
// -0 as 0 (JsonNumber), and null where it is not finite. nlohmann's own number writer keeps
// the lines what they were before they were written straight.
void WriteValue(JsonWriter& out, const std::string& text) {
    out.String(text);
}
void WriteValue(JsonWriter& out, Int16 code) {
    out.Integer(code);
}
void WriteValue(JsonWriter& out, std::int64_t n) {
    out.Integer(n);
}
void WriteValue(JsonWriter& out, bool b) {
    out.Bool(b);
}
void WriteValue(JsonWriter& out, double x) {
    if (!std::isfinite(x)) {
        out.Null();
        return;
    }
    char digits[kNumberRoom];
    out.Raw(std::string_view(digits, static_cast<std::size_t>(WriteNumber(digits, x) - digits)));
}

// A draw as the line lists it, {"reseeded":true,"value":0.5}, written in one piece: a line holds
// as many of them as the press made draws, which makes them most of a long line.
void WriteDraw(JsonWriter& out, const RecordedDraw& draw) {
    constexpr std::string_view kReseeded = R"({"reseeded":true,"value":)";
    constexpr std::string_view kNotReseeded = R"({"reseeded":false,"value":)";
    char text[kNotReseeded.size() + kNumberRoom + 1];
    const std::string_view start = draw.reseeded ? kReseeded : kNotReseeded;
    char* end = std::copy(start.begin(), start.end(), text);
    if (std::isfinite(draw.value)) {
        end = WriteDrawNumber(end, draw.value);
    } else {
        end = std::copy_n("null", 4, end);
    }
    *end++ = '}';
    out.Raw(std::string_view(text, static_cast<std::size_t>(end - text)));
}

} // namespace

PressInputs InputsFromJson(const Tool& tool, const ordered_json& inputs) {
    if (!inputs.is_object() || inputs.size() != tool.inputs.size())
        throw std::invalid_argument("the inputs are not those of the tool");
    std::vector<InputValue> values;
    for (const ToolInput& input : tool.inputs) {
        const std::string name = input.name;
        if (!inputs.contains(name))
            throw std::invalid_argument("the inputs have no " + name);
        const ordered_json& value = inputs.at(name);
        if (input.codes != nullptr) {
            values.emplace_back(CodeInput(value, name));
        } else {
            if (!value.is_string())
                throw std::invalid_argument("the input " + name + " is not text");
            values.emplace_back(value.get<std::string>());
        }
    }
    return PressInputs(tool.inputs, std::move(values));
}

std::string InputsJson(const PressInputs& inputs) {
    JsonWriter out;
    out.BeginObject();
    for (std::size_t i = 0; i < inputs.inputs().size(); ++i) {
        out.Key(inputs.inputs()[i].name);
        std::visit([&](const auto& value) { WriteValue(out, value); }, inputs.values()[i]);
    }
    out.EndObject();
    return out.text();
}

std::string ResultText(const Tool& tool, const PressRecord& record) {
    const std::vector<FieldWrite> fields = ResultFields(tool, record);
    if (fields.size() == 1)
        return fields.front().text;
    std::string text;
    for (const FieldWrite& field : fields)
        text += (text.empty() ? "" : "\n") + field.field + ": " + field.text;
    return text;
}

ordered_json ResultJson(const Tool& tool, const PressRecord& record) {
    const std::vector<FieldWrite> fields = ResultFields(tool, record);
    if (!record.HasResult())
        return nullptr;
    if (fields.size() == 1)
        return fields.front().text;
    ordered_json result = ordered_json::object();
    for (const FieldWrite& field : fields) // in window order, each name once: no search needed
        result.get_ref<ordered_json::object_t&>().emplace_back(field.field, field.text);
    return result;
}

ordered_json ErrorJson(const PressRecord& record) {
    if (record.message)
        return *record.message;
    if (record.error)
        return *record.error;
    return nullptr;
}

ordered_json StepsJson(const PressRecord& record) {
    ordered_json steps = ordered_json::object();
    if (!record.HasResult())
        return steps;
    for (const Step& step : record.steps) {
        if (const double* real = std::get_if<double>(&step.value))
            steps[step.name] = JsonNumber(*real);
        else
            std::visit([&](const auto& value) { steps[step.name] = value; }, step.value);
    }
    return steps;
}

ordered_json DrawsJson(const std::vector<RecordedDraw>& draws) {
    ordered_json list = ordered_json::array();
    for (const RecordedDraw& draw : draws)
        list.push_back({{"reseeded", draw.reseeded}, {"value", JsonNumber(draw.value)}});
    return list;
}

double JsonNumber(double value) {
    return value == 0 ? 0.0 : value;
}

char* WriteNumber(char* to, double x) {
    return nlohmann::detail::to_chars(to, to + kNumberRoom, JsonNumber(x));
}

char* WriteDrawNumber(char* to, float draw) {
    // nlohmann::json's digits are Grisu2's: the shortest that read back as the double, nearest
    // to it, except in two kinds of case, which go to WriteNumber. Dragonbox (fmt's) finds the
    // same digits several times faster. Over the 2^24 draws k / 2^24 the tests compare both ways
    // for every one.
    //  - A tie: the exact value lies halfway between the two nearest candidates (it has one digit
    //    more than they, a 5). Dragonbox takes the even one, Grisu2 the upper one.
    //  - From 0.25 to 0.5, some values Grisu2 gives a digit longer than the shortest, which lies
    //    too near the edge of what reads back for its reckoning: all of them where Dragonbox
    //    gives 16.
    constexpr double kDraws = 16777216.0; // 2^24
    const double scaled = double{draw} * kDraws;
    if (!(draw > 0 && draw < 1 && scaled == std::floor(scaled)))
        return WriteNumber(to, draw);
    const auto k = static_cast<std::uint32_t>(scaled);
    const auto decimal = fmt::detail::dragonbox::to_decimal(double{draw});
    const int digits = fmt::detail::count_digits(decimal.significand);
    // The exact value, k / 2^24 = m / 2^s with m odd, is m * 5^s / 10^s: its last digit is a 5,
    // the s-th after the point, and its first lies at 10^exponent, exponent < 0.
    const int s = 24 - std::countr_zero(k);
    int exponent = -1;
    for (std::uint64_t tens = std::uint64_t{k} * 10; tens < (1u << 24); tens *= 10)
        --exponent;
    const bool tie = s + exponent + 1 == digits + 1;
    const bool nearEdge = k >= (1u << 22) && k < (1u << 23) && digits == 16;
    if (tie || nearEdge)
        return WriteNumber(to, draw);
    fmt::format_to(to, FMT_COMPILE("{}"), decimal.significand);
    // Laid out as nlohmann::json lays out Grisu2's digits: 0.000ddd down to 1e-4, then d.ddde-05.
    return nlohmann::detail::dtoa_impl::format_buffer(to, digits, decimal.exponent, -4, 15);
}

void WriteResultLine(JsonWriter& out, const Tool& tool, std::uint64_t index,
                     std::string_view inputs, const std::optional<std::uint64_t>& seed,
                     std::string_view session, const PressRecord& record) {
    out.BeginObject();
    out.Key("format").Integer(kLineFormat);
    out.Key("tool").String(tool.name);
    out.Key("index").Unsigned(index);
    out.Key("inputs").Raw(inputs);
    if (seed) {
        char digits[24];
        const auto written = std::to_chars(std::begin(digits), std::end(digits), *seed);
        out.Key("seed").String(
            std::string_view(digits, static_cast<std::size_t>(written.ptr - digits)));
    } else {
        out.Key("seed").Null();
    }
    out.Key("session").Raw(session);

    // Only the fields of a result, for a record with one.
    std::vector<FieldWrite> fields;
    if (record.HasResult())
        fields = ResultFields(tool, record);
    out.Key("result");
    if (!record.HasResult()) {
        out.Null();
    } else if (fields.size() == 1) {
        out.String(fields.front().text);
    } else {
        out.BeginObject();
        for (const FieldWrite& field : fields)
            out.Key(field.field).String(field.text);
        out.EndObject();
    }

    out.Key("error");
    if (record.message)
        out.String(*record.message);
    else if (record.error)
        out.String(*record.error);
    else
        out.Null();

    // A press's steps are named each once.
    out.Key("steps").BeginObject();
    if (record.HasResult()) {
        for (const Step& step : record.steps) {
            out.Key(step.name);
            std::visit([&](const auto& value) { WriteValue(out, value); }, step.value);
        }
    }
    out.EndObject();

    out.Key("draws").BeginArray();
    for (const RecordedDraw& draw : record.draws)
        WriteDraw(out, draw);
    out.EndArray();
    out.EndObject();
}

std::string ResultLine(const Tool& tool, std::uint64_t index, std::string_view inputs,
                       const std::optional<std::uint64_t>& seed, std::string_view session,
                       const PressRecord& record) {
    JsonWriter out;
    WriteResultLine(out, tool, index, inputs, seed, session, record);
    return out.text();
}

std::string JsonText(const ordered_json& value) {
    return value.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}
