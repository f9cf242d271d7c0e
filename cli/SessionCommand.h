#pragma once

#include "cli/Subcommand.h"

#include <string>

// referee session start FILE | words FILE TEXT | reveal FILE | lines FILE: a session of rolls
// that the table can check. start makes the secret and prints its commitment; words records the
// players' words, at any time, and prints their line; reveal prints the secret and closes the
// session; lines prints every line the session keeps.
class SessionCommand final : public Subcommand {
public:
    explicit SessionCommand(CLI::App& referee);
    int Run(const Streams& streams) const override;

private:
    std::string action_;
    std::string path_;
    std::string text_;
    bool refereeCopy_ = false;
    int format_ = 3;
};

// What a session proves and what it does not, for the help of session and verify.
std::string SessionProof();
