#pragma once

#include "referee/RunOptions.h"
#include "shell/form/Tool.h"
#include "shell/core/CodeList.h"
#include "shell/core/Integer16.h"

#include <nlohmann/json.hpp>

#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>

namespace CLI {
class App;
}

// A command line that parsed but cannot be carried out as it stands ("--seed and --session
// cannot be used together"): said on standard error with the usage line, exit status 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The streams of a run of the program.
struct Streams {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
};

// One subcommand of referee: a tool with the inputs of its window and the run options that
// every rolling subcommand shares, or one of the session's commands.
class Subcommand {
public:
    virtual ~Subcommand() = default;
    Subcommand(const Subcommand&) = delete;
    Subcommand& operator=(const Subcommand&) = delete;

    // Whether the command line named this subcommand.
    bool chosen() const;
    // Its part of the command line, for the help and the usage line of an error.
    const CLI::App& command() const { return *command_; }
    CLI::App& command() { return *command_; }

    // Does what the parsed command line asks for and prints it; gives the exit status. Raises
    // UsageError for a command line that cannot be carried out.
    virtual int Run(const Streams& streams) const = 0;

    // What the help adds below the options, if anything; paragraphs apart by empty lines.
    virtual std::string HelpNotes() const { return {}; }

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

    // Rolls tool on inputs under the run options: plain, with --seed, or in the session of
    // --session.
    int RunRolls(const Tool& tool, const PressInputs& inputs, const Streams& streams) const;

    CLI::App* command_;
    RunOptions options_;
};
