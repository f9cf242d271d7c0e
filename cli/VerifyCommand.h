#pragma once

#include "cli/Subcommand.h"
#include "rolls/lines/SessionCheck.h"

#include <istream>
#include <ostream>
#include <string>
#include <vector>

// referee verify --secret HEX [--commitment HEX] [--players TEXT]... [FILE]: checks the JSON
// lines of a revealed session (from FILE, or standard input) against what the players kept, and
// prints one verdict per line as it reads them, then a summary.
class VerifyCommand final : public Subcommand {
public:
    explicit VerifyCommand(CLI::App& referee);
    int Run(const Streams& streams) const override;

private:
    std::string secret_;
    std::string commitment_;
    std::vector<std::string> players_;
    std::string callsPath_;
    std::string path_;
};

// Verifies the lines read from in with the secret and what the players kept, and writes the
// verdicts as it goes, then the summary, to out. Gives kExitResults when the session holds,
// kExitUnconfirmed when every line holds but the commitment or the players' words were not given,
// kExitFailed when something does not hold, kExitUsage when a line is not a session line (after
// checking the others), kExitCannotWrite when out fails.
int VerifyLines(const Digest& secret, PlayersRecord players, std::istream& in, std::ostream& out,
                std::ostream& err);
