#pragma once

#include "referee/Subcommand.h"

#include <string>
#include <vector>

namespace CLI {
class App;
}

// The help of referee and of each subcommand, wrapped to width columns (at least 40), ending
// with the exit statuses, the word on player text and --, and where the JSON schema is.
std::string ProgramHelp(const CLI::App& referee, const std::vector<Subcommand*>& subcommands,
                        int width);
std::string SubcommandHelp(const Subcommand& subcommand, int width);

// "Usage: referee missiles [OPTIONS] COUNT" and a line end.
std::string UsageLine(const CLI::App& command, const std::string& name);

// text in lines of at most width columns (a longer word alone on its line), the first line
// indented by first spaces and the others by rest.
std::string Wrap(const std::string& text, int width, int first, int rest);
