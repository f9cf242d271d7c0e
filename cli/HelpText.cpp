/*
 * Lays out referee's help through a CLI11 formatter. The top-level help shows the description,
 * referee's own usage lines, the subcommand list and the footer; a subcommand's help shows its
 * usage, description, arguments, option groups and footer. Each option or subcommand becomes an
 * entry through Entry, and all text goes through Wrap at the width given to MakeHelpFormatter,
 * which is at least 40 columns. Every footer ends with the shared closing paragraphs.
 */
#include "cli/HelpText.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <sstream>
#include <vector>

namespace {

// Entry puts a term beside its text when the term plus four columns fits here: "--json" (6 + 4 =
// 10) does, and any term over 10 characters goes on its own line.
constexpr std::size_t kTermColumn = 14; // where a short term's text starts

// referee's own usage in its help; the usage line of an error is CLI11's ("referee [SUBCOMMAND]").
constexpr char kProgramUsage[] = "Usage: referee SUBCOMMAND ARGUMENTS...\n"
                                 "       referee SUBCOMMAND --help\n"
                                 "       referee --help | --version\n";

// What every help ends with, a paragraph each.
const std::vector<std::string>& Closing() {
    // Built once on the first call, so the returned reference stays valid. REFEREE_SCHEMA_PATH
    // must expand to a string literal, since it is joined to its neighbours by literal
    // concatenation.
    static const std::vector<std::string> paragraphs = {
        "Player text never acts: put -- before any text a player typed, so that it is read as a "
        "value (as the window reads it) and never as an option, as in: referee missiles --attack "
        "random -- \"$count\". Without --, an argument that begins with '-' is a value only when "
        "it is a number with a sign (-4, -.5); any other is an option, and an unknown one is "
        "refused. --help and --version act only on their own.",
        "Exit status: 0 when the results are written (or the help or the version); 1 when a "
        "result failed, with the window's message on standard error (with --times the run stops "
        "at the first failed result), or when a verified line does not hold; 2 for a usage error "
        "or input that cannot be used, with what is wrong and the usage line on standard error; 3 "
        "when verify finds that every line holds but was given no commitment or no players' words "
        "to compare; 74 when the output or the session file cannot be written, with the system's "
        "reason.",
        "The JSON lines (--json, --session) follow the JSON Schema " REFEREE_SCHEMA_PATH "."};
    return paragraphs;
}

// Adds a final period unless the text already ends with one: "Show help" becomes "Show help.", and
// an empty description stays empty rather than becoming a lone period.
std::string Sentence(const std::string& text) {
    return text.empty() || text.back() == '.' ? text : text + ".";
}

class HelpFormatter final : public CLI::Formatter {
public:
    explicit HelpFormatter(int width);

    std::string make_help(const CLI::App* app, std::string name,
                          CLI::AppFormatMode mode) const override;
    std::string make_usage(const CLI::App* app, std::string name) const override;
    std::string make_description(const CLI::App* app) const override;
    std::string make_option(const CLI::Option* option, bool positional) const override;
    std::string make_subcommand(const CLI::App* subcommand) const override;
    // The app's footer (paragraphs apart by an empty line), then what every help ends with.
    std::string make_footer(const CLI::App* app) const override;

private:
    // A term and its text: on one line when the term is short, else the text below it.
    std::string Entry(const std::string& term, const std::string& text) const;
    // text in lines of at most width_ columns (a longer word alone on its line), every line
    // indented by indent spaces.
    std::string Wrap(const std::string& text, std::size_t indent) const;

    std::size_t width_;
};

// A width below 40 is raised to 40, so a width of 20 wraps at 40. CLI11's column width is set to
// the same term column, and its "Positionals" heading is renamed "Arguments".
HelpFormatter::HelpFormatter(int width) : width_(static_cast<std::size_t>(std::max(width, 40))) {
    column_width(kTermColumn);
    label("Positionals", "Arguments");
}

std::string HelpFormatter::make_help(const CLI::App* app, std::string name,
                                     CLI::AppFormatMode mode) const {
    // The root app has no parent; its help uses kProgramUsage in place of make_usage and lists
    // subcommands rather than options.
    if (app->get_parent() == nullptr)
        return make_description(app) + "\n" + kProgramUsage + make_subcommands(app, mode) +
               make_footer(app);
    return make_usage(app, name) + "\n" + make_description(app) + make_positionals(app) +
           make_groups(app, mode) + make_footer(app);
}

std::string HelpFormatter::make_usage(const CLI::App* app, std::string name) const {
    std::string usage = get_label("Usage") + ": " + name;
    // Help and version are left out, so "[OPTIONS]" appears only when the app has some other
    // non-positional option.
    const auto isOwnOption = [app](const CLI::Option* option) {
        return option->nonpositional() && option != app->get_help_ptr() &&
               option != app->get_version_ptr();
    };
    if (!app->get_options(isOwnOption).empty())
        usage += " [" + get_label("OPTIONS") + "]";
    for (const CLI::Option* positional :
         app->get_options([](const CLI::Option* option) { return option->get_positional(); }))
        usage += " " + make_option_usage(positional);
    if (!app->get_subcommands({}).empty())
        usage += " [" + get_label("SUBCOMMAND") + "]";
    return usage + "\n";
}

std::string HelpFormatter::make_description(const CLI::App* app) const {
    const std::string description = app->get_description();
    return description.empty() ? description : Wrap(Sentence(description), 0);
}

std::string HelpFormatter::make_option(const CLI::Option* option, bool positional) const {
    std::string term;
    for (const char c : option->get_name(positional, !positional)) // "-h,--help": "-h, --help"
        term += c == ',' ? std::string(", ") : std::string(1, c);
    // Only options that take a value get a type name after them; flags expect at most zero values
    // and show none.
    if (!positional && option->get_expected_max() != 0)
        term += " " + option->get_type_name();
    return Entry(term, Sentence(option->get_description()));
}

std::string HelpFormatter::make_subcommand(const CLI::App* subcommand) const {
    return Entry(subcommand->get_name(), Sentence(subcommand->get_description()));
}

std::string HelpFormatter::make_footer(const CLI::App* app) const {
    std::string footer;
    const std::string own = app->get_footer();
    // The footer is split at blank lines and each paragraph is wrapped on its own. After the last
    // one, start becomes size + 2, which ends the loop; an empty footer adds nothing.
    for (std::size_t start = 0; start < own.size();) {
        const std::size_t end = std::min(own.find("\n\n", start), own.size());
        footer += "\n" + Wrap(own.substr(start, end - start), 0);
        start = end + 2;
    }
    for (const std::string& paragraph : Closing())
        footer += "\n" + Wrap(paragraph, 0);
    return footer;
}

std::string HelpFormatter::Entry(const std::string& term, const std::string& text) const {
    // The text is wrapped at the term column, and the term then overwrites columns 2 onward of its
    // first line. Since the term is at most 10 wide, this stays inside the 14-space indent:
    // "--json" gives "  --json      text...".
    if (term.size() + 4 <= kTermColumn) {
        std::string wrapped = Wrap(text, kTermColumn);
        wrapped.replace(2, term.size(), term);
        return wrapped;
    }
    // A long list of choices ("a|b|c") breaks after a bar.
    std::string lines = "  ";
    std::size_t column = 2;
    // Each piece runs up to and including its bar. A piece starts a new line at column 4 only if
    // the line already holds a piece and the new one would pass width_, so a single piece wider
    // than width_ stays where it is.
    for (std::size_t start = 0; start < term.size();) {
        std::size_t end = term.find('|', start);
        end = end == std::string::npos ? term.size() : end + 1;
        if (column > 4 && column + (end - start) > width_) {
            lines += "\n    ";
            column = 4;
        }
        lines += term.substr(start, end - start);
        column += end - start;
        start = end;
    }
    return lines + "\n" + Wrap(text, kTermColumn);
}

// Reading with >> collapses every run of spaces or newlines into one space. A word moves to a new
// line only when the current line already holds a word, and empty text yields just the indent and
// a newline.
std::string HelpFormatter::Wrap(const std::string& text, std::size_t indent) const {
    std::istringstream words(text);
    std::string out;
    std::string line(indent, ' ');
    bool empty = true;
    for (std::string word; words >> word;) {
        if (!empty && line.size() + 1 + word.size() > width_) {
            out += line + "\n";
            line.assign(indent, ' ');
            empty = true;
        }
        line += (empty ? "" : " ") + word;
        empty = false;
    }
    return out + line + "\n";
}

} // namespace

std::shared_ptr<CLI::Formatter> MakeHelpFormatter(int width) {
    return std::make_shared<HelpFormatter>(width);
}
