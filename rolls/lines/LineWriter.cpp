/*
 * Writes a roll's line and the pieces of session lines. WriteResultLine streams a roll's line
 * straight into a JsonWriter in a fixed key order, splicing in the inputs and session as JSON text
 * the caller has already written. The ordered_json builders give the same pieces, and the session
 * and words lines, as nlohmann values, which JsonText turns into text. Numbers are written by
 * WriteValue and WriteDraw directly into space the writer hands out, ending with a call to Wrote
 * to say where they stop.
 */
#include "rolls/lines/LineWriter.h"

#include "rolls/lines/SessionFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <variant>
#include <vector>

namespace {

using nlohmann::ordered_json;

// The values of a line, written as nlohmann::json writes them: a text, a whole number, true or
// false, and a real number as the shortest digits that read back as it, with ".0" when whole,
// -0 as 0 (JsonNumber), and null where it is not finite. nlohmann's own number writer keeps
// the lines what they were before they were written straight.
void WriteValue(JsonWriter& out, const std::string& text) {
    out.String(text);
}
void WriteValue(JsonWriter& out, Int16 code) {
    // Int16 has its own overload so that a code is written as an integer and not converted to bool
    // or double.
    out.Integer(code);
}
void WriteValue(JsonWriter& out, std::int64_t n) {
    out.Integer(n);
}
void WriteValue(JsonWriter& out, bool b) {
    out.Bool(b);
}
void WriteValue(JsonWriter& out, double x) {
    // NaN and infinities become null.
    if (!std::isfinite(x)) {
        out.Null();
        return;
    }
    // A chance of a table, as most steps' numbers are, is a single and often one of the draws'.
    const bool chance = x > 0 && x < 1 && static_cast<double>(static_cast<float>(x)) == x;
    char* const to = out.Room(kNumberRoom);
    out.Wrote(chance ? WriteDrawNumber(to, static_cast<float>(x)) : WriteNumber(to, x));
}

// A draw as the line lists it, {"reseeded":true,"value":0.5}, written in place: a line holds as
// many of them as the press made draws, which makes them most of a long line.
void WriteDraw(JsonWriter& out, const RecordedDraw& draw) {
    constexpr std::string_view kReseeded = R"({"reseeded":true,"value":)";
    constexpr std::string_view kNotReseeded = R"({"reseeded":false,"value":)";
    // Room is asked for the longer of the two prefixes, a number and the closing brace.
    char* end = out.Room(kNotReseeded.size() + kNumberRoom + 1);
    end = draw.reseeded ? std::copy(kReseeded.begin(), kReseeded.end(), end)
                        : std::copy(kNotReseeded.begin(), kNotReseeded.end(), end);
    end =
        std::isfinite(draw.value) ? WriteDrawNumber(end, draw.value) : std::copy_n("null", 4, end);
    *end++ = '}';
    out.Wrote(end);
}

} // namespace

std::string InputsJson(const PressInputs& inputs) {
    JsonWriter out;
    out.BeginObject();
    // Keys follow the order of the PressInputs, and std::visit picks the WriteValue overload that
    // matches each value's alternative.
    for (std::size_t i = 0; i < inputs.inputs().size(); ++i) {
        out.Key(inputs.inputs()[i].name);
        std::visit([&](const auto& value) { WriteValue(out, value); }, inputs.values()[i]);
    }
    out.EndObject();
    return std::string(out.text());
}

std::string ResultText(const Tool& tool, const PressRecord& record) {
    const std::vector<FieldWrite> fields = ResultFields(tool, record);
    // One field is written alone; several become "name: text" lines joined by newlines with none
    // at the end, as in "a: 1\nb: 2".
    if (fields.size() == 1)
        return fields.front().text;
    std::string text;
    for (const FieldWrite& field : fields)
        text += (text.empty() ? "" : "\n") + field.field + ": " + field.text;
    return text;
}

ordered_json ResultJson(const Tool& tool, const PressRecord& record) {
    const std::vector<FieldWrite> fields = ResultFields(tool, record);
    // A record with no result gives null whatever its fields.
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
    // The message comes first, then the error, then null; WriteResultLine picks the same way.
    if (record.message)
        return *record.message;
    if (record.error)
        return *record.error;
    return nullptr;
}

ordered_json StepsJson(const PressRecord& record) {
    ordered_json steps = ordered_json::object();
    // Without a result the steps are an empty object, not null.
    if (!record.HasResult())
        return steps;
    for (const Step& step : record.steps) {
        // Doubles go through JsonNumber, as the comment on WriteValue describes; the other kinds
        // are stored as they are.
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

void WriteResultLine(JsonWriter& out, const Tool& tool, std::uint64_t index,
                     std::string_view inputs, const std::optional<std::uint64_t>& seed,
                     std::string_view session, const PressRecord& record, int format) {
    // Keys come in a fixed order. The readers in LineReader.cpp check only which keys a line has,
    // not their order.
    out.BeginObject();
    out.Key("format").Integer(format);
    out.Key("tool").String(tool.name);
    out.Key("index").Unsigned(index);
    // Spliced in as given; the caller must pass valid JSON text, since nothing here checks it.
    out.Key("inputs").Raw(inputs);
    if (seed) {
        // 24 characters hold the 20 digits of 2^64 - 1. The seed is written as text, so all 64
        // bits survive readers that keep numbers as doubles.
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
    // The same three shapes as ResultJson: null, one text, or an object of the fields.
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
    // As in StepsJson, the steps of a record with no result are written as an empty object.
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
                       const PressRecord& record, int format) {
    JsonWriter out;
    WriteResultLine(out, tool, index, inputs, seed, session, record, format);
    return std::string(out.text());
}

std::string JsonText(const ordered_json& value) {
    // Compact output, with no indent, and ensure_ascii off so that UTF-8 is written as it is.
    // Invalid UTF-8 is replaced with U+FFFD instead of raising.
    return value.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

nlohmann::ordered_json RollSession(const std::string& commitment, std::uint64_t number,
                                   std::uint64_t words, const Digest& wordsDigest,
                                   const std::optional<std::string>& call) {
    // The format-2 session of a roll, with the same keys that ReadFormat2 requires of a roll's
    // session; no call is written as null.
    return {{"commitment", commitment},
            {"number", number},
            {"words", words},
            {"words_digest", Hex(wordsDigest)},
            {"caller_words", call ? nlohmann::ordered_json(*call) : nlohmann::ordered_json()}};
}

nlohmann::ordered_json WordsLine(const std::string& commitment, std::uint64_t number,
                                 std::uint64_t count, const std::string& words) {
    // Tagged kLineFormat, where the V3 builders below use kSessionFormat.
    return {{"format", kLineFormat},
            {"words", words},
            {"session", {{"commitment", commitment}, {"number", number}, {"words", count}}}};
}

namespace {

nlohmann::ordered_json CallJson(const std::optional<std::string>& call) {
    // Shared by the format-3 builders: null when there is no call.
    return call ? nlohmann::ordered_json(*call) : nlohmann::ordered_json();
}

} // namespace

nlohmann::ordered_json RollSessionV3(const std::string& commitment, std::uint64_t number,
                                     const Digest& head, std::uint64_t words,
                                     const Digest& wordsDigest,
                                     const std::optional<std::string>& call, bool hidden) {
    // Its keys are the seven that ReadFormat3 requires of a roll's session.
    return {{"commitment", commitment},
            {"number", number},
            {"head", Hex(head)},
            {"words", words},
            {"words_digest", Hex(wordsDigest)},
            {"call", CallJson(call)},
            {"hidden", hidden}};
}

nlohmann::ordered_json WordsLineV3(const std::string& commitment, std::uint64_t number,
                                   const Digest& head, std::uint64_t count,
                                   const std::string& words) {
    return {
        {"format", kSessionFormat},
        {"words", words},
        {"session",
         {{"commitment", commitment}, {"number", number}, {"head", Hex(head)}, {"words", count}}}};
}

nlohmann::ordered_json HiddenLine(const std::string& commitment, std::uint64_t number,
                                  const Digest& head, const std::optional<std::string>& call,
                                  const Digest& full) {
    // What players see of a hidden roll: only the digest of its full line, with the shared session
    // fields; ShownLineText rebuilds this line when a session is read.
    return {{"format", kSessionFormat},
            {"hidden", Hex(full)},
            {"session",
             {{"commitment", commitment},
              {"number", number},
              {"head", Hex(head)},
              {"call", CallJson(call)}}}};
}
