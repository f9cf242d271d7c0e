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

#include "referee/SessionCheck.h"
#include "referee/SessionFormat.h"
#include "referee/SessionLine.h"
#include "web/module/Guarded.h"
#include "web/module/JsonWriter.h"

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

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

// For each line of the length bytes at text that is a roll of a session, {line: its number,
// message: the message of its HMAC, in hexadecimal}. The lines come as bytes with their length,
// as a file holds them: a U+0000 ends nothing.
EMSCRIPTEN_KEEPALIVE const char* session_messages(const char* text, std::size_t length) {
    return Reply([&](JsonWriter& value) {
        value.BeginArray();
        ForEachSessionLine({text, length}, [&](std::size_t number, std::string_view line) {
            try {
                const SessionLine read = ReadSessionLine(line);
                if (read.IsWords())
                    return;
                value.BeginObject();
                value.Key("line").Integer(static_cast<int>(number));
                value.Key("message").String(HexOf(MacMessage(read)));
                value.EndObject();
            } catch (const MalformedLine&) {
            }
        });
        value.EndArray();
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
                                               const char* playersChain) {
    pending.reset();
    return Reply([&](JsonWriter& value) {
        const std::vector<Digest> macs = Digests(macLines);
        PlayersRecord players;
        if (*commitmentHex != '\0')
            players.commitment = OneDigest(commitmentHex);
        const nlohmann::json given = nlohmann::json::parse(playersJson);
        if (!given.is_null()) {
            players.words = given.get<std::vector<std::string>>();
            players.chain = Digests(playersChain);
            if (players.chain.size() != players.words->size())
                throw std::invalid_argument("the players' words and their chain differ in length");
        }
        SessionVerifier verifier(OneDigest(secretHashHex), std::move(players));
        std::vector<std::string> verdicts;
        std::size_t next = 0;
        ForEachSessionLine({text, length}, [&](std::size_t number, std::string_view line) {
            try {
                const SessionLine read = ReadSessionLine(line);
                if (!read.IsWords() && next >= macs.size())
                    throw std::invalid_argument("an HMAC is missing");
                verdicts.push_back(
                    verifier.Add(number, read, read.IsWords() ? Digest{} : macs[next++]));
            } catch (const MalformedLine& wrong) {
                verdicts.push_back(verifier.AddMalformed(number, wrong.what()));
            }
        });
        if (next != macs.size())
            throw std::invalid_argument("more HMACs than rolls");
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

} // extern "C"
