// The calls of the check of a revealed session, a module of its own that the page loads only
// when its "Check a session" view is opened: the tools' module stays small, and the JSON reader
// and the verdicts come with the view that needs them. The verdicts are referee verify's own
// (SessionVerifier). Plain C functions, as the tools' module has them (Bindings.cpp): texts in as
// NUL-terminated UTF-8, answers out as JSON text (Guarded.h), made the module's interface by the
// page's wrapper (web/page/src/check.ts).
//
// The browser's own crypto answers later, so a check goes in steps around it: the page hashes
// what read_key, words_message and session_messages give it, then check_session judges.

#include "referee/SessionCheck.h"
#include "referee/SessionFormat.h"
#include "referee/SessionLine.h"
#include "web/module/Guarded.h"
#include "web/module/JsonWriter.h"

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Lines are split as referee verify reads them; blank lines are skipped but counted.
template <typename Each> void ForEachSessionLine(std::string_view text, Each each) {
    std::size_t number = 0;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string line(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
        ++number;
        if (line.find_first_not_of(" \t\r") != std::string::npos)
            each(number, line);
    }
}

// Digests in hexadecimal, one a line.
std::vector<Digest> Digests(std::string_view text) {
    std::vector<Digest> digests;
    std::vector<std::uint8_t> bytes;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        if (!FromHex(text.substr(0, end), bytes) || bytes.size() != 32)
            throw std::invalid_argument("a digest is not 32 bytes of hexadecimal");
        digests.emplace_back();
        std::copy(bytes.begin(), bytes.end(), digests.back().begin());
        text.remove_prefix(std::min(end + 1, text.size()));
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

// The words that the check asks the page to hash (the lines' own, when the players gave none).
struct WordsToHash {
    std::vector<std::string> words;
};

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

// The message whose SHA-256 chains words after the digest previous (hexadecimal), in hexadecimal.
EMSCRIPTEN_KEEPALIVE const char* words_message(const char* previous, const char* words) {
    return Reply([&](JsonWriter& value) { value.String(HexOf(WordsMessage(OneDigest(previous), words))); });
}

// For each line that is a roll of a session, {line: its number, message: the message of its
// HMAC, in hexadecimal}.
EMSCRIPTEN_KEEPALIVE const char* session_messages(const char* text) {
    return Reply([&](JsonWriter& value) {
        value.BeginArray();
        ForEachSessionLine(text, [&](std::size_t number, const std::string& line) {
            try {
                const SessionLine read = ReadSessionLine(line);
                if (read.IsWords())
                    return;
                value.BeginObject();
                // 2^31 lines would not fit in the module's memory.
                value.Key("line").Integer(static_cast<int>(number));
                value.Key("message").String(HexOf(MacMessage(read)));
                value.EndObject();
            } catch (const MalformedLine&) {
            }
        });
        value.EndArray();
    });
}

// The verdicts of referee verify for the lines: from the secret's SHA-256, the HMAC of each message
// that session_messages gave, in its order (one a line), the commitment the players kept (or
// ""), the words they gave (a JSON list, or null) with the chain of their digests (one a line),
// and the chain of the words the lines hold. When that last chain is needed and not given, the
// answer is {"hash": the words to chain}, and the page calls again with their chain.
EMSCRIPTEN_KEEPALIVE const char* check_session(const char* text, const char* secretHashHex,
                                               const char* macLines, const char* commitmentHex,
                                               const char* playersJson, const char* playersChain,
                                               const char* linesChain) {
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
        ForEachSessionLine(text, [&](std::size_t number, const std::string& line) {
            try {
                const SessionLine read = ReadSessionLine(line);
                if (!read.IsWords() && next >= macs.size())
                    throw std::invalid_argument("an HMAC is missing");
                verdicts.push_back(verifier.Add(number, read, read.IsWords() ? Digest{} : macs[next++]));
            } catch (const MalformedLine& wrong) {
                verdicts.push_back(verifier.AddMalformed(number, wrong.what()));
            }
        });
        const std::vector<Digest> chain = Digests(linesChain);
        SessionSummary summary;
        try {
            summary = verifier.Finish([&](const std::vector<std::string>& words) {
                if (chain.size() != words.size())
                    throw WordsToHash{words};
                return chain;
            });
        } catch (const WordsToHash& asked) {
            value.BeginObject().Key("hash").BeginArray();
            for (const std::string& words : asked.words)
                value.String(words);
            value.EndArray().EndObject();
            return;
        }
        value.BeginObject();
        value.Key("verdicts").BeginArray();
        for (const std::string& verdict : verdicts)
            value.String(verdict);
        value.EndArray();
        value.Key("summary").BeginArray();
        for (const std::string& line : summary.lines)
            value.String(line);
        value.EndArray();
        value.Key("verdict").String(summary.verdict == SessionVerdict::Holds          ? "holds"
                                    : summary.verdict == SessionVerdict::Unconfirmed ? "unconfirmed"
                                                                                      : "does not hold");
        value.Key("malformed").Integer(static_cast<int>(summary.malformed));
        value.EndObject();
    });
}

} // extern "C"
