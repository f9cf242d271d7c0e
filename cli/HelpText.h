#pragma once

#include <memory>

namespace CLI {
class Formatter;
}

// The formatter of referee's help, to set on its app: CLI11 puts the help of referee and of each
// subcommand together from their descriptions, arguments, options and footers, and this wraps it
// to width columns (at least 40), a term's text from column 15, or on the line below a long term.
// Every help ends with the word on player text and --, the exit statuses and where the JSON schema
// is. A subcommand's help begins with its usage line; referee's own (the app without a parent)
// with its description, the ways to call it and its subcommands. Its usage line, for errors, is
// "Usage: referee missiles [OPTIONS] COUNT": --help and --version, read only alone, make no
// [OPTIONS] of their own.
std::shared_ptr<CLI::Formatter> MakeHelpFormatter(int width);
