// The calls of the check of a revealed session, a module of its own that the page loads only
// when its "Check a session" view is opened: the tools' module stays small, and the JSON reader
// and the verdicts come with the view that needs them. The verdicts are referee verify's own
// (SessionVerifier). Plain C functions, as the tools' module has them (Bindings.cpp): texts in as
// NUL-terminated UTF-8, answers out as JSON text (Guarded.h), made the module's interface by the
// page's wrapper (web/page/src/check.ts).

#include "referee/SessionCheck.h"
#include "web/module/Guarded.h"
#include "web/module/JsonWriter.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Checking a revealed session in two steps around the browser's own crypto, which answers later:
// sessionMessages gives what to HMAC for each line, checkSession the verdicts from the HMACs.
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

// The HMACs the page computed, one a line.
std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        lines.emplace_back(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

} // namespace

extern "C" {

// For each line that is a session roll, {line: its number, message: its RollMessage in hex}.
EMSCRIPTEN_KEEPALIVE const char* session_messages(const char* text) {
    return Reply([&](JsonWriter& value) {
        value.BeginArray();
        ForEachSessionLine(text, [&](std::size_t number, const std::string& line) {
            try {
                const SessionLine read = ReadSessionLine(line);
                const std::string message = RollMessage(read.players, read.roll);
                value.BeginObject();
                // 2^31 lines would not fit in the module's memory.
                value.Key("line").Integer(static_cast<int>(number));
                value.Key("message").String(
                    Hex({reinterpret_cast<const std::uint8_t*>(message.data()), message.size()}));
                value.EndObject();
            } catch (const MalformedLine&) {
            }
        });
        value.EndArray();
    });
}

// The verdicts of referee verify for the lines, from the secret's SHA-256 and the HMAC of each
// message that session_messages gave, in its order, one a line (hexadecimal each).
EMSCRIPTEN_KEEPALIVE const char* check_session(const char* text, const char* secretHashHex,
                                               const char* macLines) {
    return Reply([&](JsonWriter& value) {
        const std::vector<std::string> macs = Lines(macLines);
        std::vector<std::uint8_t> secretHash;
        if (!FromHex(secretHashHex, secretHash) || secretHash.size() != 32)
            throw std::invalid_argument("the secret's hash is not 32 bytes of hexadecimal");
        SessionVerifier verifier(std::span<const std::uint8_t, 32>(secretHash.data(), 32));
        std::size_t next = 0;
        std::vector<std::uint8_t> mac;
        ForEachSessionLine(text, [&](std::size_t number, const std::string& line) {
            try {
                const SessionLine read = ReadSessionLine(line);
                if (next >= macs.size() || !FromHex(macs[next++], mac) || mac.size() != 32)
                    throw std::invalid_argument(
                        "an HMAC is missing or not 32 bytes of hexadecimal");
                verifier.Add(number, read, std::span<const std::uint8_t, 32>(mac.data(), 32));
            } catch (const MalformedLine& wrong) {
                verifier.AddMalformed(number, wrong.what());
            }
        });
        const SessionReport report = verifier.Finish();
        value.BeginObject();
        value.Key("verdicts").BeginArray();
        for (const std::string& verdict : report.verdicts)
            value.String(verdict);
        value.EndArray();
        value.Key("summary").BeginArray();
        for (const std::string& line : report.summary)
            value.String(line);
        value.EndArray();
        value.Key("holds").Bool(report.holds);
        value.EndObject();
    });
}

} // extern "C"
