#pragma once

#include "referee/Subcommand.h"

#include <string>

// referee session start FILE | players FILE TEXT | reveal FILE: a session of rolls that the
// table can check. start makes the secret and prints its commitment; players records the
// players' text, once; reveal prints the secret and closes the session.
class SessionCommand final : public Subcommand {
public:
    explicit SessionCommand(CLI::App& referee);
    int Run(const Streams& streams) const override;
    std::string HelpNotes() const override;

private:
    std::string action_;
    std::string path_;
    std::string text_;
};
