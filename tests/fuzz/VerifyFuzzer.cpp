// referee verify over any input: the lines of a session, checked with a fixed secret.
//
// Input: the text that verify reads. When its first line is "players" followed by words apart by
// tabs, those are the players' words, and the commitment of the fixed secret is given too, as
// --players and --commitment would give them; "players3" gives the secret's commitment of format 3
// instead, and the calls that follow "calls" on the next line, apart by tabs, as --calls would.
// Those lines are not read as lines of the session.
// Properties:
// - nothing escapes and nothing ends the process: the status is 0, 1, 2 or 3;
// - one verdict per line that is not blank, then the summary, which ends with whether the
//   session holds;
// - 0 only when every line holds and the players' words were given; 3 only when every line holds
//   and they were not; 2 only when a line is not a session line, and then err says so.

#include "cli/ExitStatus.h"
#include "cli/VerifyCommand.h"
#include "rolls/digests/Digests.h"
#include "tests/fuzz/Require.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The secret of the seed corpus's session: the bytes 1 to 32.
    Digest secret{};
    for (std::size_t i = 0; i < secret.size(); ++i)
        secret[i] = static_cast<std::uint8_t>(i + 1);
    std::string text(reinterpret_cast<const char*>(data), size);

    PlayersRecord players;
    if (text.starts_with("players")) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::vector<std::string> words;
        for (std::size_t tab = text.find('\t'); tab < end;) {
            const std::size_t next = std::min(text.find('\t', tab + 1), end);
            words.push_back(text.substr(tab + 1, next - tab - 1));
            tab = next;
        }
        const bool chained = text.starts_with("players3");
        players.commitment = chained ? Sha256(CommitmentMessage(secret)) : Sha256(secret);
        players.chain = ChainOfWords(words);
        players.words = std::move(words);
        text.replace(0, end, ""); // verify reads the line as blank
        if (chained) {
            players.calls.emplace();
            const std::size_t start = std::min(text.find('\n'), text.size());
            if (text.compare(start, 7, "\ncalls\t") == 0) {
                const std::size_t stop = std::min(text.find('\n', start + 1), text.size());
                for (std::size_t tab = start + 6; tab < stop;) {
                    const std::size_t next = std::min(text.find('\t', tab + 1), stop);
                    players.calls->push_back(text.substr(tab + 1, next - tab - 1));
                    tab = next;
                }
                text.replace(start + 1, stop - start - 1, "");
            }
        }
    }
    const bool given = players.words.has_value();

    std::istringstream in(text);
    std::ostringstream out;
    std::ostringstream err;
    int status = -1;
    try {
        status = VerifyLines(secret, std::move(players), in, out, err);
    } catch (const std::exception& error) {
        Require(false, "verify raises nothing", error.what());
    }
    const std::string what = "status " + std::to_string(status) + "\n" + out.str() + err.str();
    Require(status == kExitResults || status == kExitFailed || status == kExitUsage ||
                status == kExitUnconfirmed,
            "the status is 0, 1, 2 or 3", what);

    std::size_t lines = 0;
    std::istringstream input(text);
    for (std::string line; std::getline(input, line);)
        lines += line.find_first_not_of(" \t\r") != std::string::npos ? 1 : 0;
    std::size_t verdicts = 0;
    std::size_t holding = 0;
    std::istringstream output(out.str());
    std::string last;
    for (std::string line; std::getline(output, line); last = line) {
        if (line.starts_with("line ")) {
            ++verdicts;
            holding += line.ends_with(": holds") ? 1 : 0;
        }
    }
    Require(verdicts == lines, "one verdict per line", what);
    Require(last.starts_with("The session ") || last.starts_with("Every line holds, but "),
            "the summary ends the output", what);
    if (status == kExitResults)
        Require(holding == lines && lines > 0 && given && last == "The session holds.",
                "0 only when every line holds, with the players' words", what);
    if (status == kExitUnconfirmed)
        Require(holding == lines && lines > 0 && !given,
                "3 only when every line holds, without the players' words", what);
    if (status == kExitUsage)
        Require(err.str().find("not a session line") != std::string::npos,
                "2 says which lines are not session lines", what);
    return 0;
}
