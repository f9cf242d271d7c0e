#pragma once

#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>

namespace CLI {
class App;
}

// A command line that cannot be read or carried out as it stands ("--seed and --session cannot
// be used together"): said on standard error with the usage line, exit status 2.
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

// One subcommand of referee: a tool (ToolCommand) or one of the session's commands, each with
// its options and its run.
class Subcommand {
public:
    virtual ~Subcommand() = default;
    Subcommand(const Subcommand&) = delete;
    Subcommand& operator=(const Subcommand&) = delete;

    // Its part of the command line, for the help and the usage line of an error; its footer is
    // what its help adds below the options, paragraphs apart by empty lines.
    const CLI::App& command() const { return *command_; }
    CLI::App& command() { return *command_; }

    // Does what the parsed command line asks for and prints it; gives the exit status. Raises
    // UsageError for a command line that cannot be carried out.
    virtual int Run(const Streams& streams) const = 0;

protected:
    Subcommand(CLI::App& referee, const std::string& name, const std::string& description);

    CLI::App* command_;
};
