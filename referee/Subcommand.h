#pragma once

#include "referee/Roll.h"
#include "referee/RunOptions.h"
#include "shell/core/CodeList.h"
#include "shell/core/Integer16.h"

#include <ostream>
#include <string>

namespace CLI {
class App;
}

// One tool on the command line: a subcommand of referee with the inputs of the tool's window
// and the run options that every subcommand shares.
class Subcommand {
public:
    virtual ~Subcommand() = default;
    Subcommand(const Subcommand&) = delete;
    Subcommand& operator=(const Subcommand&) = delete;

    // Whether the command line named this subcommand.
    bool chosen() const;
    // Its part of the command line, for the usage line of an error.
    const CLI::App& command() const { return *command_; }

    // Rolls the results the parsed command line asks for and prints them; gives the exit status.
    virtual int Run(std::ostream& out, std::ostream& err) const = 0;

protected:
    Subcommand(CLI::App& referee, const std::string& name, const std::string& description);

    // Adds the run options; the last step of a subcommand's constructor, so that they come last
    // in its help.
    void AddRunOptions();

    // Adds an option for a selection code of the window: a value's command-line name from the
    // list (in any case) or the code itself, from the lowest to the highest code of the list and
    // its start. Left out, the code is the list's start value, as a fresh window holds it.
    void AddCodeOption(const std::string& name, Int16& code, const CodeList& list,
                       const std::string& description);

    // ::RunRolls under this subcommand's name and with its run options.
    int RunRolls(const nlohmann::ordered_json& inputs, const RollFunction& roll, std::ostream& out,
                 std::ostream& err) const;

    CLI::App* command_;
    RunOptions options_;
};
