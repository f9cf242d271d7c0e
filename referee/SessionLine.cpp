/*
 * Reads one JSON line of a session back into a SessionLine, and builds the "session" objects that
 * lines are written with. ReadSessionLine parses strictly, refusing a repeated key. A line without
 * "format" goes to ReadFormat1; one whose format is kLineFormat goes to ReadFormat2. Each reader
 * checks that the line and its session object hold exactly their keys, and reads the commitment,
 * numbers and words. ReadRoll checks a roll's own fields and passes its tool and inputs to
 * RollFor. Every failure is a MalformedLine whose text finishes a sentence about the line.
 * MacMessage then picks the seed's message by the line's format.
 */
#include "referee/SessionLine.h"

#include "referee/Rolls.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace {

using nlohmann::json;

// Parses JSON text, refusing a key given twice in one object: readers differ on which of the two
// counts, so a line with one could show each reader another roll.
json ParseStrict(std::string_view text) {
    // Holds one list of seen keys per object still open, innermost last, so a key is compared only
    // with its siblings: {"a":{"a":1}} passes, {"a":1,"a":2} does not.
    std::vector<std::vector<std::string>> keys;
    bool repeated = false;
    // Returning true for every event keeps each value, so the tree is built as without a callback.
    const json::parser_callback_t watch = [&](int, json::parse_event_t event, json& parsed) {
        switch (event) {
        case json::parse_event_t::object_start:
            keys.emplace_back();
            break;
        case json::parse_event_t::object_end:
            keys.pop_back();
            break;
        case json::parse_event_t::key: {
            const std::string& key = parsed.get_ref<const std::string&>();
            std::vector<std::string>& seen = keys.back();
            // A repeat is only recorded, not thrown here, so the parse runs on and text that is
            // also not JSON is reported as not JSON first.
            if (std::find(seen.begin(), seen.end(), key) != seen.end())
                repeated = true;
            seen.push_back(key);
            break;
        }
        default:
            break;
        }
        return true;
    };
    // With exceptions off, a syntax error gives a discarded value instead of throwing, and the
    // next check turns that into MalformedLine.
    json parsed = json::parse(text, watch, false);
    if (parsed.is_discarded())
        throw MalformedLine("it is not JSON");
    if (repeated)
        throw MalformedLine("it has a key twice in one object");
    return parsed;
}

// The reference returned lives as long as object; a missing key raises MalformedLine naming it.
const json& Key(const json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end())
        throw MalformedLine(std::string("it has no \"") + key + "\"");
    return *found;
}

// The object must have exactly these keys.
void RequireKeys(const json& object, std::initializer_list<const char*> keys, const char* what) {
    // Each listed key must be present first, and the first missing one in list order is named.
    // With all of them present, the object can only hold more keys than listed, so a different
    // size means some unlisted key, and the loop names one.
    for (const char* key : keys)
        Key(object, key);
    if (object.size() != keys.size()) {
        for (const auto& [key, value] : object.items()) {
            if (std::none_of(keys.begin(), keys.end(), [&](const char* known) { return key == known; }))
                throw MalformedLine(std::string("its ") + what + " has the key \"" + key +
                                    "\", which a session line does not have");
        }
    }
}

// Only a JSON string passes; a number or null raises.
std::string TextKey(const json& object, const char* key) {
    const json& value = Key(object, key);
    if (!value.is_string())
        throw MalformedLine(std::string("its \"") + key + "\" is not text");
    return value.get<std::string>();
}

// A whole number up to 2^53 - 1 however it is spelt (5, 5.0, 5e0), as a JSON reader that keeps
// numbers as doubles reads it.
std::optional<std::uint64_t> WholeNumber(const json& value) {
    // A negative integer is neither unsigned nor float here, so it falls through to nullopt.
    if (value.is_number_unsigned()) {
        const std::uint64_t whole = value.get<std::uint64_t>();
        // Up to 2^53 - 1, a reader keeping doubles still holds the number exactly.
        return whole <= kLargestJsonInteger ? std::optional(whole) : std::nullopt;
    }
    if (value.is_number_float()) {
        // 5.0 and 5e0 are parsed as floats: 5.0 equals its floor and gives 5, 5.5 does not and is
        // refused, and -0.0 passes "number >= 0" and gives 0.
        const double number = value.get<double>();
        if (number >= 0 && number <= double(kLargestJsonInteger) && number == std::floor(number))
            return static_cast<std::uint64_t>(number);
    }
    return std::nullopt;
}

// A value that is not whole, or is below lowest, raises with the accepted range in the message,
// e.g. "from 1 to 9007199254740991".
std::uint64_t CountKey(const json& object, const char* key, std::uint64_t lowest) {
    const std::optional<std::uint64_t> count = WholeNumber(Key(object, key));
    if (!count || *count < lowest)
        throw MalformedLine(std::string("its \"") + key + "\" is not a whole number from " +
                            std::to_string(lowest) + " to " + std::to_string(kLargestJsonInteger));
    return *count;
}

std::string CommitmentKey(const json& session) {
    std::string commitment = TextKey(session, "commitment");
    std::vector<std::uint8_t> bytes;
    // FromHex is used only to check the digits; the bytes are dropped and the commitment is kept
    // as the text written.
    if (commitment.size() != 64 || !FromHex(commitment, bytes))
        throw MalformedLine("its commitment is not 64 hexadecimal digits");
    return commitment;
}

// What every roll of a session has besides its session: the tool and inputs it was made from,
// its seed as decimal text, and what it came to.
void ReadRoll(const json& line) {
    const std::string tool = TextKey(line, "tool");
    // The index is checked for range but not kept.
    CountKey(line, "index", 1);
    std::uint64_t seed = 0;
    const std::string seedText = TextKey(line, "seed");
    const char* end = seedText.data() + seedText.size();
    // For an unsigned type, from_chars takes no sign and reports a value over 2^64 - 1 as an
    // error. The other tests refuse trailing characters ("12x"), empty text and a leading zero
    // ("007"), leaving one spelling per seed; "0" itself passes.
    const auto [stop, error] = std::from_chars(seedText.data(), end, seed);
    if (seedText.empty() || stop != end || error != std::errc() ||
        (seedText.size() > 1 && seedText[0] == '0'))
        throw MalformedLine("its seed is not a 64-bit number in decimal digits");
    const json& failure = Key(line, "error");
    if (!failure.is_string() && !failure.is_null())
        throw MalformedLine("its \"error\" is neither text nor null");
    if (!Key(line, "steps").is_object())
        throw MalformedLine("its \"steps\" is not an object");
    const json& draws = Key(line, "draws");
    if (!draws.is_array())
        throw MalformedLine("its \"draws\" is not a list");
    // Each draw must have exactly "reseeded" and "value"; the value may be any JSON number.
    for (const json& draw : draws) {
        if (!draw.is_object())
            throw MalformedLine("a draw is not an object");
        RequireKeys(draw, {"reseeded", "value"}, "draw");
        if (!draw.at("reseeded").is_boolean() || !draw.at("value").is_number())
            throw MalformedLine("a draw's \"reseeded\" is not true or false, or its \"value\" "
                                "not a number");
    }
    // The result must be present but may be of any type.
    Key(line, "result");
    try {
        // Whatever std::invalid_argument RollFor raises on this tool and these inputs becomes a
        // MalformedLine with the same text; its result is not used.
        RollFor(tool, Key(line, "inputs"));
    } catch (const std::invalid_argument& wrong) {
        throw MalformedLine(wrong.what());
    }
}

// In format 1 the session object has "players" text and a "roll" number, which becomes the line's
// number.
SessionLine ReadFormat1(json parsed) {
    SessionLine line;
    line.format = 1;
    RequireKeys(parsed, {"tool", "index", "inputs", "seed", "session", "result", "error", "steps",
                         "draws"},
                "line");
    // at cannot throw here: RequireKeys has just found "session".
    const json& session = parsed.at("session");
    if (!session.is_object())
        throw MalformedLine("it was not rolled in a session");
    RequireKeys(session, {"commitment", "players", "roll"}, "session");
    line.commitment = CommitmentKey(session);
    line.players = TextKey(session, "players");
    line.number = CountKey(session, "roll", 1);
    ReadRoll(parsed);
    line.json = std::move(parsed);
    return line;
}

// A top-level "words" key marks a line of words; a roll has "words" only inside its session.
// format stays at its default, kLineFormat.
SessionLine ReadFormat2(json parsed) {
    SessionLine line;
    const json& session = Key(parsed, "session");
    if (!session.is_object())
        throw MalformedLine("it was not rolled in a session");
    if (parsed.contains("words")) {
        RequireKeys(parsed, {"format", "words", "session"}, "line");
        RequireKeys(session, {"commitment", "number", "words"}, "session");
        line.wordsText = TextKey(parsed, "words");
    } else {
        RequireKeys(parsed, {"format", "tool", "index", "inputs", "seed", "session", "result",
                             "error", "steps", "draws"},
                    "line");
        RequireKeys(session, {"commitment", "number", "words", "words_digest", "caller_words"},
                    "session");
        // 64 hexadecimal digits give 32 bytes, copied into wordsDigest from its start.
        std::vector<std::uint8_t> digest;
        const std::string digestText = TextKey(session, "words_digest");
        if (digestText.size() != 64 || !FromHex(digestText, digest))
            throw MalformedLine("its words_digest is not 64 hexadecimal digits");
        std::copy(digest.begin(), digest.end(), line.wordsDigest.begin());
        const json& call = session.at("caller_words");
        // Only null or non-empty text passes: "" is refused, so a roll without the caller's words
        // has the one spelling null.
        if (!call.is_null() && !(call.is_string() && !call.get_ref<const std::string&>().empty()))
            throw MalformedLine("its caller_words are neither text nor null");
        if (call.is_string())
            line.call = call.get<std::string>();
        ReadRoll(parsed);
    }
    line.commitment = CommitmentKey(session);
    line.number = CountKey(session, "number", 1);
    // A line of words counts itself, so its count is at least 1, while a roll made before any
    // words has count 0.
    line.words = CountKey(session, "words", line.IsWords() ? 1 : 0);
    line.json = std::move(parsed);
    return line;
}

} // namespace

// The format may be spelt 2, 2.0 or 2e0, since WholeNumber reads all three as 2; "2" as text gives
// nullopt and is refused, as is an explicit 1, because only a line without "format" is read as
// format 1.
SessionLine ReadSessionLine(std::string_view text) {
    json parsed = ParseStrict(text);
    if (!parsed.is_object())
        throw MalformedLine("it is not a JSON object");
    const auto format = parsed.find("format");
    if (format == parsed.end())
        return ReadFormat1(std::move(parsed));
    if (WholeNumber(*format) != std::uint64_t{kLineFormat})
        throw MalformedLine("its format is not one this referee knows (1 or 2)");
    return ReadFormat2(std::move(parsed));
}

// Format 1 lines hash the players' text and roll number; format 2 rolls hash the words digest,
// number and caller's words.
std::string MacMessage(const SessionLine& roll) {
    return roll.format == 1 ? RollMessageV1(roll.players, roll.number)
                            : RollMessage(roll.wordsDigest, roll.number, roll.call);
}

// ordered_json keeps the keys in the order written; caller_words is JSON null when there is no
// call.
nlohmann::ordered_json RollSession(const std::string& commitment, std::uint64_t number,
                                   std::uint64_t words, const Digest& wordsDigest,
                                   const std::optional<std::string>& call) {
    return {{"commitment", commitment},
            {"number", number},
            {"words", words},
            {"words_digest", Hex(wordsDigest)},
            {"caller_words", call ? nlohmann::ordered_json(*call) : nlohmann::ordered_json()}};
}

// The line's own "words" key is what ReadFormat2 uses to tell this kind of line from a roll.
nlohmann::ordered_json WordsLine(const std::string& commitment, std::uint64_t number,
                                 std::uint64_t count, const std::string& words) {
    return {{"format", kLineFormat},
            {"words", words},
            {"session", {{"commitment", commitment}, {"number", number}, {"words", count}}}};
}
