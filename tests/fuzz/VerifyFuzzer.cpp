// referee verify over any input: the lines of a session, checked with a fixed secret.
//
// Input: the text that verify reads. Properties:
// - nothing escapes and nothing ends the process: the status is 0, 1 or 2;
// - one verdict per line that is not blank, then the summary, which ends with whether the
//   session holds;
// - 0 only when every line holds; 2 only when a line is not a session roll, and then err says so.

#include "referee/ExitStatus.h"
#include "referee/VerifyCommand.h"
#include "tests/fuzz/Require.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The secret of the seed corpus's session: the bytes 1 to 32.
    std::vector<std::uint8_t> secret(32);
    for (std::size_t i = 0; i < secret.size(); ++i)
        secret[i] = static_cast<std::uint8_t>(i + 1);
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream in(text);
    std::ostringstream out;
    std::ostringstream err;
    int status = -1;
    try {
        status = VerifyLines(secret, in, out, err);
    } catch (const std::exception& error) {
        Require(false, "verify raises nothing", error.what());
    }
    const std::string what = "status " + std::to_string(status) + "\n" + out.str() + err.str();
    Require(status == kExitResults || status == kExitFailed || status == kExitUsage,
            "the status is 0, 1 or 2", what);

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
    Require(last.starts_with("The session "), "the summary ends the output", what);
    if (status == kExitResults)
        Require(holding == lines && lines > 0, "0 only when every line holds", what);
    if (status == kExitUsage)
        Require(err.str().find("not a session roll") != std::string::npos,
                "2 says which lines are not session rolls", what);
    return 0;
}
