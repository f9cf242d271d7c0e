/*
 * Parses one session line of format 1, 2 or 3 into a SessionLine, raising MalformedLine for
 * anything not shaped as referee writes it. ReadSessionLine runs ReadJson into the line's own
 * document and picks a reader by "format"; a missing "format" means format 1. Each format reader
 * first checks the exact key sets with RequireKeys, then reads typed fields through Key, TextKey,
 * CountKey, DigestKey and CallKey. Roll lines then go through ReadRoll, which resolves the tool
 * and converts its inputs. MacMessage and ShownLineText rebuild messages from a line already read.
 */
#include "rolls/lines/LineReader.h"

#include "rolls/lines/EscapedText.h"
#include "shell/form/ToolRegistry.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string_view>
#include <vector>

namespace {

using rapidjson::Value;

// A missing key is refused here, naming it, so every reader below may take a found value for
// granted.
const Value& Key(const Value& object, const char* key) {
    const auto found = object.FindMember(key);
    if (found == object.MemberEnd())
        throw MalformedLine(std::string("it has no \"") + key + "\"");
    return found->value;
}

// The object must have exactly these keys (it has no key twice).
void RequireKeys(const Value& object, std::initializer_list<std::string_view> keys,
                 const char* what) {
    // First pass: every key present must be one of the allowed names.
    for (const auto& member : object.GetObject()) {
        const std::string_view name(member.name.GetString(), member.name.GetStringLength());
        if (std::find(keys.begin(), keys.end(), name) == keys.end())
            throw MalformedLine(std::string("its ") + what + " has the key " + Shown(name, 40) +
                                ", which a session line does not have");
    }
    // With no key repeated (ReadJson) and every key allowed, a count that differs means some key
    // is missing; the second pass finds the first one and Key throws, naming it.
    if (object.MemberCount() != keys.size())
        for (const std::string_view key : keys)
            Key(object, std::string(key).c_str());
}

std::string TextKey(const Value& object, const char* key) {
    const Value& value = Key(object, key);
    if (!value.IsString())
        throw MalformedLine(std::string("its \"") + key + "\" is not text");
    return {value.GetString(), value.GetStringLength()};
}

// A whole number up to 2^53 - 1 however it is spelt (5, 5.0, 5e0), as a JSON reader that keeps
// numbers as doubles reads it.
std::optional<std::uint64_t> WholeNumber(const Value& value) {
    // RapidJSON marks any non-negative integer IsUint64, and a number is a double only when spelt
    // with a point or an exponent: 5.0 gives 5, 5.5 and -1 give nothing, and anything above
    // kLargestJsonInteger gives nothing.
    if (value.IsUint64())
        return value.GetUint64() <= kLargestJsonInteger ? std::optional(value.GetUint64())
                                                        : std::nullopt;
    if (value.IsDouble()) {
        const double number = value.GetDouble();
        if (number >= 0 && number <= double(kLargestJsonInteger) && number == std::floor(number))
            return static_cast<std::uint64_t>(number);
    }
    return std::nullopt;
}

std::uint64_t CountKey(const Value& object, const char* key, std::uint64_t lowest) {
    // A lowest of 1 refuses 0, so a missing or zero roll number is malformed.
    const std::optional<std::uint64_t> count = WholeNumber(Key(object, key));
    if (!count || *count < lowest)
        throw MalformedLine(std::string("its \"") + key + "\" is not a whole number from " +
                            std::to_string(lowest) + " to " + std::to_string(kLargestJsonInteger));
    return *count;
}

std::string CommitmentKey(const Value& session) {
    std::string commitment = TextKey(session, "commitment");
    std::vector<std::uint8_t> bytes;
    // FromHex only checks the digits here; the text is kept as written, its case included.
    if (commitment.size() != 64 || !FromHex(commitment, bytes))
        throw MalformedLine("its commitment is not 64 hexadecimal digits");
    return commitment;
}

// The inputs as InputsFromJson takes them: texts stay texts, and numbers are whole numbers when
// they are, whatever their spelling.
nlohmann::ordered_json Inputs(const Value& inputs) {
    // ordered_json keeps the line's key order, and InputsFromJson looks each input up by name, so
    // that order does not matter there.
    if (!inputs.IsObject())
        throw MalformedLine("its inputs are not an object");
    nlohmann::ordered_json taken = nlohmann::ordered_json::object();
    for (const auto& member : inputs.GetObject()) {
        const std::string name(member.name.GetString(), member.name.GetStringLength());
        const Value& value = member.value;
        if (value.IsString())
            taken[name] = std::string(value.GetString(), value.GetStringLength());
        else if (value.IsInt64())
            taken[name] = value.GetInt64();
        else if (value.IsDouble() && value.GetDouble() == std::floor(value.GetDouble()) &&
                 std::abs(value.GetDouble()) <= double(kLargestJsonInteger))
            taken[name] = static_cast<std::int64_t>(value.GetDouble());
        else
            throw MalformedLine("its input " + Shown(name, 40) + " is neither text nor a code");
    }
    return taken;
}

// What every roll of a session has besides its session: the tool and inputs it was made from,
// its seed as decimal text, and what it came to.
void ReadRoll(const Value& json, SessionLine& line) {
    line.tool = TextKey(json, "tool");
    CountKey(json, "index", 1);
    const std::string seedText = TextKey(json, "seed");
    const char* end = seedText.data() + seedText.size();
    // std::from_chars takes no sign or leading space and reports overflow past 2^64 - 1. The check
    // below also refuses a leading zero, so "0" passes and "007" does not.
    const auto [stop, error] = std::from_chars(seedText.data(), end, line.seed);
    if (seedText.empty() || stop != end || error != std::errc() ||
        (seedText.size() > 1 && seedText[0] == '0'))
        throw MalformedLine("its seed is not a 64-bit number in decimal digits");
    const Value& failure = Key(json, "error");
    if (!failure.IsString() && !failure.IsNull())
        throw MalformedLine("its \"error\" is neither text nor null");
    if (!Key(json, "steps").IsObject())
        throw MalformedLine("its \"steps\" is not an object");
    const Value& draws = Key(json, "draws");
    if (!draws.IsArray())
        throw MalformedLine("its \"draws\" is not a list");
    line.draws.reserve(draws.Size());
    for (const Value& draw : draws.GetArray()) {
        if (!draw.IsObject())
            throw MalformedLine("a draw is not an object");
        RequireKeys(draw, {"reseeded", "value"}, "draw");
        // With its two keys in either order.
        const auto first = draw.MemberBegin();
        // RequireKeys has already made the names exactly "reseeded" and "value", so the length of
        // the first name, 8 against 5, tells which one comes first.
        const bool reseededFirst = first->name.GetStringLength() == 8;
        const Value& reseeded = reseededFirst ? first->value : (first + 1)->value;
        const Value& value = reseededFirst ? (first + 1)->value : first->value;
        if (!reseeded.IsBool() || !value.IsNumber())
            throw MalformedLine("a draw's \"reseeded\" is not true or false, or its \"value\" "
                                "not a number");
        // GetDouble also converts a value spelt as an integer, so a draw of 1 reads as 1.0.
        line.draws.push_back({reseeded.GetBool(), value.GetDouble()});
    }
    // Only required to be there; its value is not read back.
    Key(json, "result");
    // The tool must be found before the inputs, since InputsFromJson checks them against the
    // tool's own list.
    line.description = FindTool(line.tool);
    if (line.description == nullptr)
        throw MalformedLine("no tool is called " + Shown(line.tool, 40));
    try {
        line.inputs = InputsFromJson(*line.description, Inputs(Key(json, "inputs")));
    } catch (const std::invalid_argument& wrong) {
        throw MalformedLine(wrong.what());
    }
}

void ReadFormat1(SessionLine& line) {
    const Value& json = line.json;
    line.format = 1;
    RequireKeys(json,
                {"tool", "index", "inputs", "seed", "session", "result", "error", "steps", "draws"},
                "line");
    // Indexing is sound here because RequireKeys has just made sure "session" is present.
    const Value& session = json["session"];
    if (!session.IsObject())
        throw MalformedLine("it was not rolled in a session");
    RequireKeys(session, {"commitment", "players", "roll"}, "session");
    line.commitment = CommitmentKey(session);
    line.players = TextKey(session, "players");
    line.number = CountKey(session, "roll", 1);
    ReadRoll(json, line);
}

void ReadFormat2(SessionLine& line) {
    const Value& json = line.json;
    const Value& session = Key(json, "session");
    if (!session.IsObject())
        throw MalformedLine("it was not rolled in a session");
    // A top-level "words" key is what tells a line of words from a roll.
    if (json.HasMember("words")) {
        RequireKeys(json, {"format", "words", "session"}, "line");
        RequireKeys(session, {"commitment", "number", "words"}, "session");
        line.wordsText = TextKey(json, "words");
    } else {
        RequireKeys(json,
                    {"format", "tool", "index", "inputs", "seed", "session", "result", "error",
                     "steps", "draws"},
                    "line");
        RequireKeys(session, {"commitment", "number", "words", "words_digest", "caller_words"},
                    "session");
        std::vector<std::uint8_t> digest;
        const std::string digestText = TextKey(session, "words_digest");
        if (digestText.size() != 64 || !FromHex(digestText, digest))
            throw MalformedLine("its words_digest is not 64 hexadecimal digits");
        std::copy(digest.begin(), digest.end(), line.wordsDigest.begin());
        const Value& call = session["caller_words"];
        // An empty text is refused; null stands for no call.
        if (!call.IsNull() && !(call.IsString() && call.GetStringLength() > 0))
            throw MalformedLine("its caller_words are neither text nor null");
        if (call.IsString())
            line.call = std::string(call.GetString(), call.GetStringLength());
        ReadRoll(json, line);
    }
    // These checks are shared by both kinds of line. The lowest words count depends on IsWords,
    // which only holds once wordsText has been set above, so a words line needs at least 1 and a
    // roll may have 0.
    line.commitment = CommitmentKey(session);
    line.number = CountKey(session, "number", 1);
    line.words = CountKey(session, "words", line.IsWords() ? 1 : 0);
}

Digest DigestKey(const Value& object, const char* key) {
    std::vector<std::uint8_t> bytes;
    const std::string text = TextKey(object, key);
    if (text.size() != 64 || !FromHex(text, bytes))
        throw MalformedLine("its " + std::string(key) + " is not 64 hexadecimal digits");
    Digest digest{};
    std::copy(bytes.begin(), bytes.end(), digest.begin());
    return digest;
}

std::optional<std::string> CallKey(const Value& session) {
    const Value& call = Key(session, "call");
    // As with caller_words in format 2: a non-empty text, or null for no call.
    if (!call.IsNull() && !(call.IsString() && call.GetStringLength() > 0))
        throw MalformedLine("its call is neither text nor null");
    if (call.IsNull())
        return std::nullopt;
    return std::string(call.GetString(), call.GetStringLength());
}

void ReadFormat3(SessionLine& line) {
    const Value& json = line.json;
    line.format = 3;
    const Value& session = Key(json, "session");
    if (!session.IsObject())
        throw MalformedLine("it was not rolled in a session");
    // Three kinds of line, told apart by their top-level key: "words", "hidden" (what players saw
    // of a hidden roll, holding only its full line's digest), or neither, for a roll.
    if (json.HasMember("words")) {
        RequireKeys(json, {"format", "words", "session"}, "line");
        RequireKeys(session, {"commitment", "number", "head", "words"}, "session");
        line.wordsText = TextKey(json, "words");
        line.words = CountKey(session, "words", 1);
    } else if (json.HasMember("hidden")) {
        RequireKeys(json, {"format", "hidden", "session"}, "line");
        RequireKeys(session, {"commitment", "number", "head", "call"}, "session");
        line.hiddenDigest = DigestKey(json, "hidden");
        line.call = CallKey(session);
    } else {
        RequireKeys(json,
                    {"format", "tool", "index", "inputs", "seed", "session", "result", "error",
                     "steps", "draws"},
                    "line");
        RequireKeys(session,
                    {"commitment", "number", "head", "words", "words_digest", "call", "hidden"},
                    "session");
        line.wordsDigest = DigestKey(session, "words_digest");
        line.words = CountKey(session, "words", 0);
        line.call = CallKey(session);
        // Indexing is sound because RequireKeys has just required "hidden".
        if (!session["hidden"].IsBool())
            throw MalformedLine("its hidden is not true or false");
        line.hidden = session["hidden"].GetBool();
        ReadRoll(json, line);
    }
    // Every format-3 line has these fields, whatever its kind.
    line.commitment = CommitmentKey(session);
    line.number = CountKey(session, "number", 1);
    line.head = DigestKey(session, "head");
}

Int16 CodeInput(const nlohmann::ordered_json& value, const std::string& name) {
    // The range comes from Int16's limits, -32768 to 32767, so 40000 or 2.5 is not a code.
    if (!value.is_number_integer() ||
        value.get<std::int64_t>() < std::numeric_limits<Int16>::min() ||
        value.get<std::int64_t>() > std::numeric_limits<Int16>::max())
        throw std::invalid_argument("the input " + name + " is not a code");
    return static_cast<Int16>(value.get<std::int64_t>());
}

} // namespace

PressInputs InputsFromJson(const Tool& tool, const nlohmann::ordered_json& inputs) {
    // An equal count, together with each of the tool's names being present, means the inputs are
    // exactly the tool's; the values are then gathered in the tool's order, not the JSON's.
    if (!inputs.is_object() || inputs.size() != tool.inputs.size())
        throw std::invalid_argument("the inputs are not those of the tool");
    std::vector<InputValue> values;
    for (const ToolInput& input : tool.inputs) {
        const std::string name = input.name;
        if (!inputs.contains(name))
            throw std::invalid_argument("the inputs have no " + name);
        const nlohmann::ordered_json& value = inputs.at(name);
        // An input with codes takes a whole number; any other input takes text.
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

SessionLine ReadSessionLine(std::string_view text) {
    SessionLine line;
    // The document lives in the returned line, and the fields read from it are filled in by the
    // format readers.
    ReadJson(text, line.json);
    if (!line.json.IsObject())
        throw MalformedLine("it is not a JSON object");
    // Through a const value: C++20 finds == of RapidJSON's iterators over a changeable value
    // ambiguous.
    const rapidjson::Value& json = line.json;
    const auto format = json.FindMember("format");
    if (format == json.MemberEnd())
        ReadFormat1(line);
    else if (WholeNumber(format->value) == std::uint64_t{2})
        ReadFormat2(line);
    else if (WholeNumber(format->value) == std::uint64_t{kSessionFormat})
        ReadFormat3(line);
    else
        throw MalformedLine("its format is not one this referee knows (1, 2 or 3)");
    return line;
}

std::string MacMessage(const SessionLine& roll) {
    // Format 1's message is built from the players and the roll number, format 2's from the words
    // digest, number and call, and any later format's also from the head.
    if (roll.format == 1)
        return RollMessageV1(roll.players, roll.number);
    if (roll.format == 2)
        return RollMessage(roll.wordsDigest, roll.number, roll.call);
    return RollMessageV3(roll.wordsDigest, roll.head, roll.number, roll.call);
}

std::string ShownLineText(const SessionLine& full, const Digest& fullDigest) {
    // Only the full line's commitment, number, head and call are carried into the shown line, with
    // fullDigest standing in for everything else; JsonText gives it its written form.
    return JsonText(HiddenLine(full.commitment, full.number, full.head, full.call, fullDigest));
}
