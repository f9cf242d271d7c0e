// The JavaScript interface of the check of a revealed session, a module of its own that the page
// loads only when its "Check a session" view is opened: the tools' module stays small, and the
// JSON reader and the verdicts come with the view that needs them. The verdicts are referee
// verify's own (SessionVerifier).

#include "referee/SessionCheck.h"
#include "web/module/Guarded.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using emscripten::val;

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

// For each line that is a session roll, {line: its number, message: its RollMessage in hex}.
val SessionMessages(const std::string& text) {
    val messages = val::array();
    ForEachSessionLine(text, [&](std::size_t number, const std::string& line) {
        try {
            const SessionLine read = ReadSessionLine(line);
            const std::string message = RollMessage(read.players, read.roll);
            val entry = val::object();
            entry.set("line", double(number));
            entry.set("message",
                      Hex({reinterpret_cast<const std::uint8_t*>(message.data()), message.size()}));
            messages.call<void>("push", entry);
        } catch (const MalformedLine&) {
        }
    });
    return messages;
}

// The verdicts of referee verify for the lines, from the secret's SHA-256 and the HMAC of each
// message that sessionMessages gave, in its order (hexadecimal each).
val CheckSession(const std::string& text, const std::string& secretHashHex, val macsHex) {
    const std::vector<std::string> macs = emscripten::vecFromJSArray<std::string>(macsHex);
    const SessionReport report = Guarded([&] {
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
        return verifier.Finish();
    });
    val result = val::object();
    result.set("verdicts", val::array(report.verdicts));
    result.set("summary", val::array(report.summary));
    result.set("holds", report.holds);
    return result;
}

} // namespace

EMSCRIPTEN_BINDINGS(referee_check) {
    emscripten::function("sessionMessages", &SessionMessages);
    emscripten::function("checkSession", &CheckSession);
}
