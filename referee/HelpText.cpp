/*
 * Builds the text of referee's --help. Wrap breaks words into indented lines of a given width, and
 * Entry sets a term beside or above its description. ProgramHelp and SubcommandHelp assemble
 * usage, entries and notes from the CLI11 App data, and both end with the same closing paragraphs
 * about --, the exit statuses and the JSON schema.
 */
#include "referee/HelpText.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <sstream>

namespace {

// Descriptions start at column 14 whether the term sits beside them or above them.
constexpr int kTermColumn = 14; // where a short term's text starts

std::string ExitStatuses() {
    return "Exit status: 0 when the results are written (or the help or the version); 1 when a "
           "result failed, with the window's message on standard error (with --times the run "
           "stops at the first failed result), or when a verified line does not hold; 2 for a "
           "usage error or input that cannot be used, with what is wrong and the usage line on "
           "standard error; 3 when verify finds that every line holds but was given no commitment or "
           "no players' words to compare; 74 when the output or the session file cannot be "
           "written, with the system's reason.";
}

std::string Closing(int width) {
    return Wrap("Player text never acts: put -- before any text a player typed, so that it is "
                "read as a value (as the window reads it) and never as an option, as in: referee "
                "missiles --attack random -- \"$count\". Without --, an argument that begins "
                "with '-' is a value only when it is a number with a sign (-4, -.5); any other "
                "is an option, and an unknown one is refused. --help and --version act only on "
                "their own.",
                width, 0, 0) +
           "\n" + Wrap(ExitStatuses(), width, 0, 0) + "\n" +
           Wrap("The JSON lines (--json, --session) follow the JSON Schema " REFEREE_SCHEMA_PATH
                ".",
                width, 0, 0);
}

// A term and its description: on one line when the term is short, else the description below.
std::string Entry(const std::string& term, const std::string& description, int width) {
    // A full stop is appended unless the description is empty or already ends with one.
    const std::string text =
        description.empty() || description.back() == '.' ? description : description + ".";
    // A term fits beside its text when two leading spaces, the term and two separating spaces end
    // at or before column 14. For example, "--json" gives 6 + 4 = 10 <= 14, and it is written over
    // the indent spaces at columns 2 to 7.
    if (static_cast<int>(term.size()) + 4 <= kTermColumn) {
        std::string wrapped = Wrap(text, width, kTermColumn, kTermColumn);
        wrapped.replace(2, term.size(), term);
        return wrapped;
    }
    // A long list of choices ("a|b|c") breaks after a bar.
    std::string lines = "  ";
    std::size_t column = 2;
    // Longer terms are split into pieces that end at each '|'. A piece moves to a new line
    // indented by four when it would pass the width, but never while it is the first piece on its
    // line, because column is then 2 or 4.
    for (std::size_t start = 0; start < term.size();) {
        std::size_t end = term.find('|', start);
        end = end == std::string::npos ? term.size() : end + 1;
        if (column > 4 && column + (end - start) > static_cast<std::size_t>(width)) {
            lines += "\n    ";
            column = 4;
        }
        lines += term.substr(start, end - start);
        column += end - start;
        start = end;
    }
    // The long term stands on its own lines, and its description follows below, starting at column
    // 14.
    return lines + "\n" + Wrap(text, width, kTermColumn, kTermColumn);
}

} // namespace

// Words are read with >>, so runs of spaces and line breaks in text collapse to single spaces. A
// word joins the current line unless the line already holds a word and the space plus the word
// would pass width, with line.size() including the indent. For example, width 10 and "aaaa bbbbbb"
// give "aaaa" and then "bbbbbb". Empty text still yields first spaces and a line end.
std::string Wrap(const std::string& text, int width, int first, int rest) {
    std::istringstream words(text);
    std::string out;
    std::string line(static_cast<std::size_t>(first), ' ');
    bool empty = true;
    for (std::string word; words >> word;) {
        if (!empty && static_cast<int>(line.size() + 1 + word.size()) > width) {
            out += line + "\n";
            line.assign(static_cast<std::size_t>(rest), ' ');
            empty = true;
        }
        line += (empty ? "" : " ") + word;
        empty = false;
    }
    return out + line + "\n";
}

// Uses CLI11's default Formatter with the name given, so the line reads "referee missiles" and not
// the bare subcommand name.
std::string UsageLine(const CLI::App& command, const std::string& name) {
    return CLI::Formatter().make_usage(&command, name);
}

std::string ProgramHelp(const CLI::App& referee, const std::vector<Subcommand*>& subcommands,
                        int width) {
    // The width is raised to 40 whenever it is smaller.
    width = std::max(width, 40);
    (void)referee;
    std::string help =
        Wrap("referee: the results of the missiles, nuclear and rodazod windows on the command "
             "line, from the same calculations, with sessions of rolls that the table can check.",
             width, 0, 0) +
        "\nUsage: referee SUBCOMMAND ARGUMENTS...\n       referee SUBCOMMAND --help\n"
        "       referee --help | --version\n\nSubcommands:\n";
    // Each subcommand becomes one Entry made from its CLI11 name and description.
    for (const Subcommand* subcommand : subcommands)
        help +=
            Entry(subcommand->command().get_name(), subcommand->command().get_description(), width);
    return help + "\n" + Closing(width);
}

std::string SubcommandHelp(const Subcommand& subcommand, int width) {
    width = std::max(width, 40);
    const CLI::App& command = subcommand.command();
    std::string help = UsageLine(command, "referee " + command.get_name()) + "\n" +
                       Wrap(command.get_description() + ".", width, 0, 0);
    std::string arguments;
    std::string options;
    // Positional options go under Arguments and the rest under Options; an option that takes a
    // value shows its type name after its name.
    for (const CLI::Option* option : command.get_options()) {
        if (option->get_positional()) {
            arguments += Entry(option->get_name(), option->get_description(), width);
        } else {
            std::string term = option->get_name();
            if (option->get_expected_max() != 0)
                term += " " + option->get_type_name();
            options += Entry(term, option->get_description(), width);
        }
    }
    // --help and --version are appended by hand after the command's own options.
    options += Entry("--help", "Show this help and end; read only on its own", width);
    options +=
        Entry("--version", "Show the program's version and end; read only on its own", width);
    if (!arguments.empty())
        help += "\nArguments:\n" + arguments;
    help += "\nOptions:\n" + options;
    const std::string notes = subcommand.HelpNotes();
    // The notes are split into paragraphs at blank lines, and each is wrapped on its own. After
    // the last paragraph, end equals notes.size(), so start moves past the size and the loop
    // stops.
    for (std::size_t start = 0; start < notes.size();) {
        const std::size_t end = std::min(notes.find("\n\n", start), notes.size());
        help += "\n" + Wrap(notes.substr(start, end - start), width, 0, 0);
        start = end + 2;
    }
    return help + "\n" + Closing(width);
}
