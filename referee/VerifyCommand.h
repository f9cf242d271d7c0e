#pragma once

#include "referee/Subcommand.h"

#include <istream>
#include <ostream>
#include <string>

// referee verify --secret HEX [FILE]: checks the JSON lines of a revealed session (from FILE, or
// standard input) and prints one verdict per line and a summary.
class VerifyCommand final : public Subcommand {
public:
    explicit VerifyCommand(CLI::App& referee);
    int Run(const Streams& streams) const override;
    std::string HelpNotes() const override;

private:
    std::string secret_;
    std::string path_;
};

// Verifies the lines read from in with the secret (its bytes) and writes the verdicts and the
// summary to out; gives kExitResults when every line holds and the roll numbers run from 1
// without a gap or a repeat, kExitFailed when not, kExitUsage when a line is not a session roll
// (after checking the others), kExitCannotWrite when out fails.
int VerifyLines(const std::vector<std::uint8_t>& secret, std::istream& in, std::ostream& out,
                std::ostream& err);
