// The calls of the check of a revealed session, a module of its own that the page loads only
// when its "Check a session" view is opened: the tools' module stays small, and the JSON reader
// and the verdicts come with the view that needs them. The verdicts are referee verify's own
// (SessionVerifier). Plain C functions, as the tools' module has them (Bindings.cpp): texts in as
// NUL-terminated UTF-8, answers out as JSON text (Guarded.h), made the module's interface by the
// page's wrapper (web/page/src/check.ts).
//
// The browser's own crypto answers later, so a check goes in steps around it: the page hashes
// what read_key, words_message and session_messages give it, then check_session judges, and,
// when the summary needs the chain of the words the lines hold, finish_session ends it once the
// page has hashed them.
//
// The page's roll log and its sessions take the same module, which has every core and referee's
// lines: log_entry makes a press's JSON line and chat line again from its draws, session_press
// rolls a session's press on its state, roll_message and words_line lay out what a session hashes
// and posts (words_line with the log's entry of the words).

#include "rolls/lines/EscapedText.h"
#include "rolls/lines/LineChain.h"
#include "rolls/lines/LineReader.h"
#include "rolls/lines/LineWriter.h"
#include "rolls/lines/SessionChat.h"
#include "rolls/lines/SessionCheck.h"
#include "rolls/lines/SessionFormat.h"
#include "shell/core/ErrorMessage.h"
#include "shell/core/JsonWriter.h"
#include "shell/core/SystemRandom.h"
#include "shell/form/ChatLine.h"
#include "shell/form/ToolRegistry.h"
#include "web/module/Guarded.h"
#include "web/module/PagePress.h"

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Whether a text is in Unicode normal form C, by the browser's own normalizer. (JavaScript, kept
// from the formatter, which takes it for C++.)
// clang-format off
EM_JS(int, is_nfc_text, (const char* text, std::size_t length), {
    const decoded = UTF8ToString(text, length);
    return decoded.normalize("NFC") === decoded ? 1 : 0;
});
// clang-format on

namespace {

bool IsNfc(std::string_view text) {
    return IsUtf8(text) && is_nfc_text(text.data(), text.size()) != 0;
}

// Lines are split as referee verify reads them, at each line feed alone; blank lines (spaces,
// tabs and carriage returns only) are skipped but counted.
template <typename Each> void ForEachSessionLine(std::string_view text, Each each) {
    std::size_t number = 0;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        ++number;
        if (line.find_first_not_of(" \t\r") != std::string_view::npos)
            each(number, line);
    }
}

// Hexadecimal texts, one a line (none in an empty text).
std::vector<std::vector<std::uint8_t>> HexLines(std::string_view text) {
    std::vector<std::vector<std::uint8_t>> lines;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        if (!FromHex(text.substr(0, end), lines.emplace_back()))
            throw std::invalid_argument("a line is not hexadecimal");
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

// Digests in hexadecimal, one a line.
std::vector<Digest> Digests(std::string_view text) {
    std::vector<Digest> digests;
    for (const std::vector<std::uint8_t>& bytes : HexLines(text)) {
        if (bytes.size() != 32)
            throw std::invalid_argument("a digest is not 32 bytes");
        std::copy(bytes.begin(), bytes.end(), digests.emplace_back().begin());
    }
    return digests;
}

Digest OneDigest(std::string_view hex) {
    const std::vector<Digest> digests = Digests(hex);
    if (digests.size() != 1)
        throw std::invalid_argument("not one digest");
    return digests.front();
}

std::string HexOf(std::string_view bytes) {
    return Hex({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

// The words that the summary asks the page to chain: the lines' own, when the players gave none.
struct WordsToChain {
    std::vector<std::string> words;
};

// A check that waits for the chain of the lines' words: every line is in, the summary not made.
struct PendingCheck {
    SessionVerifier verifier;
    std::vector<std::string> verdicts;
};
std::optional<PendingCheck> pending;

void WriteReport(JsonWriter& value, const std::vector<std::string>& verdicts,
                 const SessionSummary& summary) {
    value.BeginObject();
    value.Key("verdicts").BeginArray();
    for (const std::string& verdict : verdicts)
        value.String(verdict);
    value.EndArray();
    value.Key("summary").BeginArray();
    for (const std::string& line : summary.lines)
        value.String(line);
    value.EndArray();
    value.Key("verdict").String(summary.verdict == SessionVerdict::Holds         ? "holds"
                                : summary.verdict == SessionVerdict::Unconfirmed ? "unconfirmed"
                                                                                 : "does not hold");
    // 2^31 lines would not fit in the module's memory.
    value.Key("malformed").Integer(static_cast<int>(summary.malformed));
    value.EndObject();
}

const Tool& ToolAt(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= Tools().size())
        throw std::invalid_argument("the registry has no tool of that place");
    return *Tools()[static_cast<std::size_t>(index)];
}

// A whole number of a session (a number, a count of words) as JavaScript passes it: a double that
// holds it exactly, up to 2^53 - 1.
std::uint64_t WholeOf(double number) {
    if (!(number >= 0 && number <= double(kLargestJsonInteger)) || number != std::floor(number))
        throw std::invalid_argument("a session's number is not a whole number up to 2^53 - 1");
    return static_cast<std::uint64_t>(number);
}

// Gives back the draws a press made, in order, each after a re-seed where it had one: a press
// made again on them is the press that made them.
class ReplayRandom final : public RandomSource {
public:
    explicit ReplayRandom(std::vector<RecordedDraw> draws) : draws_(std::move(draws)) {}
    void Reseed() override { reseeded_ = true; }
    float RandomUnit() override {
        if (next_ >= draws_.size() || draws_[next_].reseeded != reseeded_)
            throw std::invalid_argument("the draws kept are not those of this press");
        reseeded_ = false;
        return draws_[next_++].value;
    }
    void RequireSpent() const {
        if (next_ != draws_.size())
            throw std::invalid_argument("the draws kept are more than this press makes");
    }

private:
    std::vector<RecordedDraw> draws_;
    std::size_t next_ = 0;
    bool reseeded_ = false;
};

// The draws of a record as WriteRecord gives them, back: [[reseeded, bits of the single]...],
// read as a session's lines are (ReadJson). Raises std::invalid_argument for anything else.
std::vector<RecordedDraw> DrawsOf(const char* json) {
    const auto wrong = [] {
        return std::invalid_argument("the draws are not as the page keeps them");
    };
    rapidjson::Document read;
    try {
        ReadJson(json, read);
    } catch (const MalformedLine&) {
        throw wrong();
    }
    const rapidjson::Value& given = read;
    if (!given.IsArray())
        throw wrong();
    std::vector<RecordedDraw> draws;
    for (const rapidjson::Value& draw : given.GetArray()) {
        if (!draw.IsArray() || draw.Size() != 2 || !draw[0].IsBool() || !draw[1].IsUint64() ||
            draw[1].GetUint64() > std::numeric_limits<std::uint32_t>::max())
            throw wrong();
        const auto bits = static_cast<std::uint32_t>(draw[1].GetUint64());
        RecordedDraw kept;
        kept.reseeded = draw[0].GetBool();
        std::memcpy(&kept.value, &bits, sizeof bits);
        draws.push_back(kept);
    }
    return draws;
}

// A press's entry in the roll log: {"line": its JSON line (ResultLine), "chat": its chat line,
// "inputs": each input as the window shows it (ShownInputs)}.
void WriteLogEntry(JsonWriter& value, const Tool& tool, const PressInputs& inputs,
                   const PressRecord& record, const nlohmann::ordered_json& session,
                   std::optional<std::uint64_t> seed, std::uint64_t number,
                   int format = kLineFormat, bool hidden = false) {
    value.BeginObject();
    value.Key("line").String(
        ResultLine(tool, 1, InputsJson(inputs), seed, JsonText(session), record, format));
    // As the windows' log has it (RollLog::Append): a session's roll marked as its line is; a
    // hidden roll's chat line says only that the referee rolled; a called roll's names its call.
    if (session.is_object()) {
        const std::string commitment = session["commitment"].get<std::string>();
        const nlohmann::ordered_json& call = session.contains("call") ? session["call"]
                                             : session.contains("caller_words")
                                                 ? session["caller_words"]
                                                 : nlohmann::ordered_json();
        value.Key("chat").String(SessionRollChat(
            tool, inputs, record, number,
            {commitment, session["number"].get<std::uint64_t>(),
             call.is_string() ? std::optional(call.get<std::string>()) : std::nullopt, hidden}));
    } else {
        value.Key("chat").String(ChatLine(tool, inputs, record, number));
    }
    value.Key("inputs").BeginArray();
    for (const std::string& shown : ShownInputs(tool, inputs))
        value.String(shown);
    value.EndArray();
    value.EndObject();
}

// The players' words as the page gives them: a JSON list of texts, or null when they gave none.
// Read as a session's lines are (ReadJson), so that the page's check has one JSON reader.
std::optional<std::vector<std::string>> PlayersWords(const char* json) {
    rapidjson::Document read;
    try {
        ReadJson(json, read);
    } catch (const MalformedLine& wrong) {
        throw std::invalid_argument(std::string("the players' words are not read: ") +
                                    wrong.what());
    }
    const rapidjson::Value& given = read;
    if (given.IsNull())
        return std::nullopt;
    if (!given.IsArray())
        throw std::invalid_argument("the players' words are not a list");
    std::vector<std::string> words;
    for (const rapidjson::Value& text : given.GetArray()) {
        if (!text.IsString())
            throw std::invalid_argument("the players' words are not all texts");
        words.emplace_back(text.GetString(), text.GetStringLength());
    }
    return words;
}

} // namespace

extern "C" {

// A secret or a commitment as a person pasted it: {"hex": its 64 digits} or {"problem": what is
// wrong, to follow its name}, by the rule of referee verify (ReadKey).
EMSCRIPTEN_KEEPALIVE const char* read_key(const char* text) {
    return Reply([&](JsonWriter& value) {
        const KeyText key = ReadKey(text);
        value.BeginObject();
        if (key.bytes)
            value.Key("hex").String(Hex(*key.bytes));
        else
            value.Key("problem").String(key.problem);
        value.EndObject();
    });
}

// The message whose SHA-256 chains words (their UTF-8 bytes, in hexadecimal) after the digest
// previous (hexadecimal), in hexadecimal. Words travel as bytes so that any words a line holds,
// a U+0000 among them, are chained exactly as referee verify chains them.
EMSCRIPTEN_KEEPALIVE const char* words_message(const char* previous, const char* words) {
    return Reply([&](JsonWriter& value) {
        std::vector<std::uint8_t> bytes;
        if (!FromHex(words, bytes))
            throw std::invalid_argument("the words are not hexadecimal");
        value.String(
            HexOf(WordsMessage(OneDigest(previous), std::string(bytes.begin(), bytes.end()))));
    });
}

// The message whose SHA-256 is a format-3 session's commitment, from the secret in hexadecimal.
EMSCRIPTEN_KEEPALIVE const char* commitment_message(const char* secretHex) {
    return Reply([&](JsonWriter& value) {
        const Digest secret = OneDigest(secretHex);
        value.String(HexOf(CommitmentMessage(secret)));
    });
}

// For each line of the length bytes at text that is a roll of a session or of format 3, {line:
// its number, message: the message of its HMAC (a roll's), chain: its LineMessage (format 3),
// shown: for the full line of a hidden roll, the line the players saw of it with 64 zeros for
// the digest of the full line}, all in hexadecimal but shown. The lines come as bytes with their
// length, as a file holds them: a U+0000 ends nothing.
EMSCRIPTEN_KEEPALIVE const char* session_messages(const char* text, std::size_t length) {
    return Reply([&](JsonWriter& value) {
        value.BeginArray();
        ForEachSessionLine({text, length}, [&](std::size_t number, std::string_view line) {
            try {
                const SessionLine read = ReadSessionLine(line);
                if (!read.IsRoll() && read.format != 3)
                    return;
                value.BeginObject();
                value.Key("line").Integer(static_cast<int>(number));
                if (read.IsRoll())
                    value.Key("message").String(HexOf(MacMessage(read)));
                if (read.format == 3)
                    value.Key("chain").String(HexOf(LineMessage(read.json)));
                if (read.hidden)
                    value.Key("shown").String(ShownLineText(read, Digest{}));
                value.EndObject();
            } catch (const MalformedLine&) {
            }
        });
        value.EndArray();
    });
}

// The LineMessage of a line (JSON text), in hexadecimal: that of the line the players saw of a
// hidden roll, once the page has put in the digest of its full line.
EMSCRIPTEN_KEEPALIVE const char* line_message(const char* line) {
    return Reply([&](JsonWriter& value) {
        rapidjson::Document json;
        ReadJson(line, json);
        value.String(HexOf(LineMessage(json)));
    });
}

// The verdicts of referee verify for the lines (length bytes at text), from the secret's
// SHA-256, the HMAC of each message that session_messages gave, in its order (one a line), the
// commitment the players kept (or ""), and the words they gave (a JSON list of texts, or null)
// with the chain of their digests (one a line). Gives the report, or, when the players gave no
// words and the summary needs the chain of the words the lines hold, {"hash": those words, the
// hexadecimal of their UTF-8 bytes}: the check then waits for finish_session with their chain.
EMSCRIPTEN_KEEPALIVE const char* check_session(const char* text, std::size_t length,
                                               const char* secretHashHex, const char* macLines,
                                               const char* commitmentHex, const char* playersJson,
                                               const char* playersChain, const char* taggedHashHex,
                                               const char* chainLines, const char* callsJson) {
    pending.reset();
    return Reply([&](JsonWriter& value) {
        const std::vector<Digest> macs = Digests(macLines);
        // Two digests a format-3 line: its own, and that of what the players saw of it.
        const std::vector<Digest> chains = Digests(chainLines);
        PlayersRecord players;
        if (*commitmentHex != '\0')
            players.commitment = OneDigest(commitmentHex);
        if (std::optional<std::vector<std::string>> words = PlayersWords(playersJson)) {
            players.words = std::move(*words);
            players.chain = Digests(playersChain);
            if (players.chain.size() != players.words->size())
                throw std::invalid_argument("the players' words and their chain differ in length");
        }
        players.calls = PlayersWords(callsJson);
        // The page's fields, by their labels, in place of referee verify's options.
        GivingPlaces fields;
        fields.commitment = "it in the field Commitment posted before play";
        fields.words = "each in the field Players' words, a line each, in order";
        fields.text = "it in the field Players' words";
        fields.calls = "them in the field Players' calls, a line each, as the callers kept them";
        SessionVerifier verifier({OneDigest(secretHashHex), OneDigest(taggedHashHex)},
                                 std::move(players), IsNfc, std::move(fields));
        std::vector<std::string> verdicts;
        std::size_t next = 0;
        std::size_t nextChain = 0;
        ForEachSessionLine({text, length}, [&](std::size_t number, std::string_view line) {
            try {
                const SessionLine read = ReadSessionLine(line);
                if (read.IsRoll() && next >= macs.size())
                    throw std::invalid_argument("an HMAC is missing");
                LineDigests digests;
                if (read.format == 3) {
                    if (nextChain + 2 > chains.size())
                        throw std::invalid_argument("a line's digests are missing");
                    digests = {chains[nextChain], chains[nextChain + 1]};
                    nextChain += 2;
                }
                verdicts.push_back(
                    verifier.Add(number, read, read.IsRoll() ? macs[next++] : Digest{}, digests));
            } catch (const MalformedLine& wrong) {
                verdicts.push_back(verifier.AddMalformed(number, wrong.what()));
            }
        });
        if (next != macs.size() || nextChain != chains.size())
            throw std::invalid_argument("more HMACs or digests than lines");
        // The summary is made on a copy: when it stops for the chain, the verifier that waits for
        // it has seen every line and nothing of a summary.
        SessionVerifier trial = verifier;
        try {
            WriteReport(value, verdicts, trial.Finish([](const std::vector<std::string>& words) {
                if (!words.empty())
                    throw WordsToChain{words};
                return std::vector<Digest>();
            }));
        } catch (const WordsToChain& asked) {
            value.BeginObject().Key("hash").BeginArray();
            for (const std::string& words : asked.words)
                value.String(HexOf(words));
            value.EndArray().EndObject();
            pending.emplace(PendingCheck{std::move(verifier), std::move(verdicts)});
        }
    });
}

// The report of the check that check_session left waiting, with the chain of the words it asked
// for (their digests W1 to Wn in hexadecimal, one a line).
EMSCRIPTEN_KEEPALIVE const char* finish_session(const char* linesChain) {
    return Reply([&](JsonWriter& value) {
        if (!pending)
            throw std::logic_error("no check waits for its chain");
        PendingCheck check = std::move(*pending);
        pending.reset();
        const std::vector<Digest> chain = Digests(linesChain);
        WriteReport(value, check.verdicts,
                    check.verifier.Finish([&](const std::vector<std::string>& words) {
                        if (chain.size() != words.size())
                            throw std::invalid_argument(
                                "the chain is not that of the words asked for");
                        return chain;
                    }));
    });
}

// The roll log's line of a press that the tools' module made: the press made again on its draws as
// the page kept them (DrawsOf), so that the line is referee's own (ResultLine, with no seed and no
// session, as a window's roll has) and the chat line ChatLine's, with the log's number.
EMSCRIPTEN_KEEPALIVE const char* log_entry(int toolIndex, const char* inputs, const char* draws,
                                           int number) {
    return Reply([&](JsonWriter& value) {
        const Tool& tool = ToolAt(toolIndex);
        const PressInputs given = InputsOf(tool, inputs);
        ReplayRandom replay(DrawsOf(draws));
        PressRecord record;
        try {
            Press(tool, given, replay, record);
        } catch (...) {
            record.error = CurrentErrorMessage();
        }
        replay.RequireSpent();
        WriteLogEntry(value, tool, given, record, nullptr, std::nullopt,
                      static_cast<std::uint64_t>(number));
    });
}

// A press of a session that the page plays: the press on SystemRandom::Reproducible(state) (the
// state from the HMAC of roll_message, in decimal), its record as the window applies it
// (WriteRecord), and its log entry: its line in the session (number, the count of words before
// it with their digest in hexadecimal, the call or "" for none; in a chained session, head, the
// digest of the line before, and hidden, a roll only the referee sees) and its chat line, with
// the log's number. A hidden roll's entry also has "shown", the line the players see of it, with
// 64 zeros where the digest of its full line goes.
EMSCRIPTEN_KEEPALIVE const char* session_press(int toolIndex, const char* inputs, const char* state,
                                               const char* commitment, double number, double words,
                                               const char* wordsDigest, const char* call,
                                               int logNumber, const char* head, int hidden) {
    return Reply([&](JsonWriter& value) {
        const Tool& tool = ToolAt(toolIndex);
        const PressInputs given = InputsOf(tool, inputs);
        std::uint64_t seed = 0;
        const std::string_view stateText(state);
        const auto [end, error] =
            std::from_chars(stateText.data(), stateText.data() + stateText.size(), seed);
        if (error != std::errc() || end != stateText.data() + stateText.size())
            throw std::invalid_argument("the state is not a 64-bit number");
        SystemRandom generator = SystemRandom::Reproducible(seed);
        PressRecord record;
        try {
            Press(tool, given, generator, record);
        } catch (...) {
            record.error = CurrentErrorMessage();
        }
        const std::optional<std::string> caller =
            *call == '\0' ? std::nullopt : std::optional<std::string>(call);
        value.BeginObject().Key("record");
        WriteRecord(value, tool, record);
        value.Key("entry");
        if (*head == '\0') {
            WriteLogEntry(value, tool, given, record,
                          RollSession(commitment, WholeOf(number), WholeOf(words),
                                      OneDigest(wordsDigest), caller),
                          seed, static_cast<std::uint64_t>(logNumber));
        } else {
            const Digest after = OneDigest(head);
            WriteLogEntry(value, tool, given, record,
                          RollSessionV3(commitment, WholeOf(number), after, WholeOf(words),
                                        OneDigest(wordsDigest), caller, hidden != 0),
                          seed, static_cast<std::uint64_t>(logNumber), kSessionFormat, hidden != 0);
        }
        if (hidden != 0)
            value.Key("shown").String(
                JsonText(HiddenLine(commitment, WholeOf(number), OneDigest(head), caller, {})));
        value.EndObject();
    });
}

// The message whose HMAC keyed with the secret gives the state of a session's roll (RollMessage),
// in hexadecimal: after the words whose digest is wordsDigest (hexadecimal), at number, with the
// caller's words, "" for none.
// In a chained session (head, the digest of the line before, not ""), RollMessageV3's.
EMSCRIPTEN_KEEPALIVE const char* roll_message(const char* wordsDigest, double number,
                                              const char* call, const char* head) {
    return Reply([&](JsonWriter& value) {
        const std::optional<std::string> caller =
            *call == '\0' ? std::nullopt : std::optional<std::string>(call);
        value.String(HexOf(
            *head == '\0'
                ? RollMessage(OneDigest(wordsDigest), WholeOf(number), caller)
                : RollMessageV3(OneDigest(wordsDigest), OneDigest(head), WholeOf(number), caller)));
    });
}

// Why a player's call cannot be rolled at number in a chained session whose last line has the
// digest head (hexadecimal): its form, or a head that is no longer the session's; "" when it can.
EMSCRIPTEN_KEEPALIVE const char* call_problem(const char* call, double number, const char* head) {
    return Reply([&](JsonWriter& value) {
        const Digest digest = OneDigest(head);
        const CallText read = ReadCall(call);
        const std::optional<std::string> problem = LineTextProblem(call);
        if (problem)
            value.String("The call: " + *problem + ".");
        else if (!read.call)
            value.String("This call " + read.problem + ".");
        else if (!NamesHead(*read.call, WholeOf(number) - 1, digest))
            value.String("The log moved on since this call: ask again. The call follows @" +
                         std::to_string(read.call->number) + ":" + read.call->digits +
                         ", and the session is now at " + HeadText(WholeOf(number) - 1, digest) +
                         ".");
        else
            value.String("");
    });
}

// A head as a player types it in a chat (HeadText): the last number and its line's digest.
EMSCRIPTEN_KEEPALIVE const char* head_text(double number, const char* digest) {
    return Reply(
        [&](JsonWriter& value) { value.String(HeadText(WholeOf(number), OneDigest(digest))); });
}

// The players' words, the count-th, at number in the session, after head in a chained session (""
// in one of format 2): {"line": their line (WordsLine or WordsLineV3), for
// the page's session to keep and post, "chat": the log's entry of them in one line, numbered
// logNumber, as the windows' log has it}; or, for words that referee session words refuses (blank,
// or with a control character), {"problem": why, in its words}.
EMSCRIPTEN_KEEPALIVE const char* words_line(const char* commitment, double number, double count,
                                            const char* words, int logNumber, const char* head) {
    return Reply([&](JsonWriter& value) {
        value.BeginObject();
        const std::optional<std::string> problem = LineTextProblem(words);
        if (ShowsNothing(words))
            value.Key("problem").String(
                "The players' words are empty or blank: give the words they said.");
        else if (problem)
            value.Key("problem").String("The players' words: " + *problem + ".");
        else
            value.Key("line")
                .String(JsonText(*head == '\0'
                                     ? WordsLine(commitment, WholeOf(number), WholeOf(count), words)
                                     : WordsLineV3(commitment, WholeOf(number), OneDigest(head),
                                                   WholeOf(count), words)))
                .Key("chat")
                .String(SessionWordsChat(words, static_cast<std::uint64_t>(logNumber), commitment,
                                         WholeOf(number)));
        value.EndObject();
    });
}

} // extern "C"
