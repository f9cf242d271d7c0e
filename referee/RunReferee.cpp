/*
 * Turns referee's command line into one subcommand's run. Program puts a ToolCommand for each
 * registry tool, then session and verify, on one CLI11 app. Run answers help and --version itself,
 * finds the subcommand by the first word, and has Arrange rewrite the remaining words into
 * --name=value options, then --, then the values; only then does CLI11 parse them and the chosen
 * subcommand run. Refusals, CLI11 parse errors and usage errors print the message with a usage
 * line and give kExitUsage, while session errors print the message alone.
 */
#include "referee/RunReferee.h"

#include "referee/ExitStatus.h"
#include "referee/HelpText.h"
#include "referee/SessionCommand.h"
#include "referee/SessionStore.h"
#include "referee/ToolCommand.h"
#include "referee/VerifyCommand.h"
#include "shell/form/ToolRegistry.h"
#include "shell/core/MessageTexts.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>
#include <sstream>
#include <vector>

namespace {

// The program's name, used both as the CLI11 app's name and as the prefix of every message on err.
constexpr char kName[] = "referee";
const std::string kVersion = std::string(kName) + " " + REFEREE_VERSION;

// A usage error found before CLI11 parses the command line.
struct Refusal {
    std::string message;
};

// The number of single-character edits between two words.
std::size_t Distance(const std::string& a, const std::string& b) {
    // Edit distance kept in one row: before row i is filled, row[j] holds the edits from the first
    // i-1 letters of a to the first j of b, and diagonal saves the old row[j-1] before it is
    // overwritten.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            // The three edits: delete, insert, or replace, which costs nothing when the letters
            // match. For example, "--tmes" against "--times" is 1, an insertion.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// "; did you mean 'X'?" for the known word nearest to word, when one is near enough: within a
// third of its length in edits, or one that begins with it (-v for --version); else ".".
std::string Suggestion(const std::string& word, const std::vector<std::string>& known) {
    const auto bare = [](const std::string& text) {
        return text.substr(std::min(text.find_first_not_of('-'), text.size()));
    };
    std::string best;
    // The allowance counts letters without leading dashes, and bestDistance starts one past it, so
    // a strict < accepts it. For "--seeed", 5 / 3 = 1 and the limit is 2, so "--seed" at distance
    // 1 is taken; on ties the first candidate stays.
    std::size_t bestDistance = std::max<std::size_t>(1, bare(word).size() / 3) + 1;
    for (const std::string& candidate : known) {
        const std::size_t distance = Distance(word, candidate);
        if (distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    // Only when no word is near enough. A word that is all dashes is skipped, because every
    // candidate begins with an empty text.
    if (best.empty() && !bare(word).empty()) {
        for (const std::string& candidate : known)
            if (bare(candidate).starts_with(bare(word))) {
                best = candidate;
                break;
            }
    }
    // A suggestion replaces the closing full stop.
    return best.empty() ? "." : "; did you mean '" + best + "'?";
}

// A word that the windows read as a number with a sign: "-4", "-.5", "-1e3". On the command line
// it is a value, not an option.
bool IsSignedNumber(const std::string& arg) {
    // Only the first character after the sign, or after "-.", is checked. "-." and "-e3" are
    // options, while "-1x" counts as a value.
    if (arg.size() < 2 || arg[0] != '-')
        return false;
    // For "-.5", digit is 2 and '5' is checked.
    const std::size_t digit = arg[1] == '.' ? 2 : 1;
    return digit < arg.size() && arg[digit] >= '0' && arg[digit] <= '9';
}

bool IsHelp(const std::string& arg) {
    return arg == "--help" || arg == "-h";
}

// Every long and short name of the command with its dashes, plus --help and --version, as
// candidates for Suggestion.
std::vector<std::string> OptionNames(const CLI::App& command) {
    std::vector<std::string> names;
    for (const CLI::Option* option : command.get_options()) {
        for (const std::string& name : option->get_lnames())
            names.push_back("--" + name);
        for (const std::string& name : option->get_snames())
            names.push_back("-" + name);
    }
    names.insert(names.end(), {"--help", "--version"});
    return names;
}

std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

// The arguments of a subcommand put in the order CLI11 reads without guessing: every option as
// --name=value, then --, then the values. An argument that begins with '-' is an option unless it
// comes after -- or is a number with a sign; an unknown option, an option given twice and
// --help or --version with anything else are refused. Too few or too many values are refused
// here as well, with messages that name --.
std::vector<std::string> Arrange(const CLI::App& command, const std::string& name,
                                 std::span<const std::string> args) {
    // Appended to refusals that a value starting with '-' could have caused.
    const std::string dashHint = " A value that begins with '-' goes after '--', as in: referee " +
                                 name + " -- " +
                                 (args.empty() ? std::string("VALUE") : Quoted("-x")) + ".";
    std::vector<std::string> options;
    std::vector<std::string> values;
    std::vector<const CLI::Option*> seen;
    // dashes turns true at the first "--", and every later word, including another "--", is a
    // value. sawDash records whether any option appeared, so a missing-value refusal adds the hint
    // only then.
    bool dashes = false;
    bool sawDash = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!dashes && arg == "--") {
            dashes = true;
            continue;
        }
        // A lone "-" or an empty word is a value too.
        if (dashes || arg.size() < 2 || arg[0] != '-' || IsSignedNumber(arg)) {
            values.push_back(arg);
            continue;
        }
        sawDash = true;
        // Only long options split at '='. A short option is looked up as the whole word, so "-t=3"
        // is unknown.
        const std::size_t equals = arg.starts_with("--") ? arg.find('=') : std::string::npos;
        const std::string optionName = arg.substr(0, equals);
        if (IsHelp(optionName) || optionName == "--version")
            throw Refusal{Quoted(optionName) + " is only read on its own, as in: referee " + name +
                          " " + optionName + "." + dashHint};
        // A positional is refused by name, because it takes only bare values.
        const CLI::Option* option = command.get_option_no_throw(optionName);
        if (option == nullptr || option->get_positional())
            throw Refusal{"unknown option " + Quoted(optionName) +
                          Suggestion(optionName, OptionNames(command)) + dashHint};
        // A repeat is allowed only under CLI11's TakeAll policy; otherwise the second occurrence
        // is refused.
        if (std::find(seen.begin(), seen.end(), option) != seen.end() &&
            option->get_multi_option_policy() != CLI::MultiOptionPolicy::TakeAll)
            throw Refusal{"the option " + Quoted(optionName) + " is given twice; give it once."};
        seen.push_back(option);
        // No value expected, so an "=value" is refused rather than dropped.
        if (option->get_expected_max() == 0) { // a flag
            if (equals != std::string::npos)
                throw Refusal{"the option " + Quoted(optionName) + " takes no value."};
            options.push_back(optionName);
        } else if (equals != std::string::npos) {
            if (equals + 1 == arg.size())
                throw Refusal{"the option " + Quoted(optionName) + " needs a value."};
            options.push_back(arg);
        } else if (i + 1 < args.size()) {
            if (args[i + 1].empty())
                throw Refusal{"the option " + Quoted(optionName) +
                              " needs a value, and it was given an empty one."};
            // The next word is taken as the value whatever it begins with. "--times -2" becomes
            // "--times=-2" and meets the option's own check.
            options.push_back(optionName + "=" + args[++i]);
        } else {
            throw Refusal{"the option " + Quoted(optionName) + " needs a value."};
        }
    }

    std::vector<const CLI::Option*> positionals;
    std::size_t required = 0;
    // Required options that were never seen are refused here, by their CLI11 name, rather than by
    // CLI11 after the rewrite.
    for (const CLI::Option* option : command.get_options()) {
        if (option->get_positional()) {
            positionals.push_back(option);
            required += option->get_required() ? 1 : 0;
        } else if (option->get_required() &&
                   std::find(seen.begin(), seen.end(), option) == seen.end()) {
            throw Refusal{"the option " + Quoted(option->get_name()) + " is missing."};
        }
    }
    // Names the first positional left unfilled. For example, with YIELD and RANGE both required
    // and one value, positionals[1] is the one named.
    if (values.size() < required)
        throw Refusal{positionals[values.size()]->get_name() + " is missing." +
                      (sawDash ? dashHint : "")};
    // Quotes the first value that no positional takes.
    if (values.size() > positionals.size()) {
        std::string taken;
        for (const CLI::Option* positional : positionals)
            taken += (taken.empty() ? "" : " ") + positional->get_name();
        throw Refusal{"one value too many: " + Quoted(values[positionals.size()]) + "; " + name +
                      (positionals.empty() ? " takes no values." : " takes " + taken + ".")};
    }
    // After "--", CLI11 reads every value as positional, even one like "-4".
    options.push_back("--");
    options.insert(options.end(), values.begin(), values.end());
    return options;
}

class Program {
public:
    // Called with no name, set_help_flag removes CLI11's own help flag, so --help and -h reach Run
    // and Arrange instead.
    Program(const Streams& streams, int width) : streams_(streams), width_(width) {
        referee_.set_help_flag();
        // subcommands_ only points into tools_, session_ and verify_, which own the commands.
        // referee_ is declared before them, so it is built first and destroyed last.
        for (const Tool* tool : Tools()) {
            tools_.push_back(std::make_unique<ToolCommand>(referee_, *tool));
            subcommands_.push_back(tools_.back().get());
        }
        session_ = std::make_unique<SessionCommand>(referee_);
        verify_ = std::make_unique<VerifyCommand>(referee_);
        subcommands_.insert(subcommands_.end(), {session_.get(), verify_.get()});
    }

    int Run(std::span<const std::string> args) {
        Subcommand* chosen = nullptr;
        try {
            if (args.empty())
                throw Refusal{"a subcommand is required: " + SubcommandList() + "."};
            const std::string& first = args[0];
            if (IsHelp(first) || first == "--version") {
                if (args.size() > 1)
                    throw Refusal{Quoted(first) + " is only read on its own, as in: referee " +
                                  first + "."};
                // At the front, help and --version are read only as the sole word.
                return Print(IsHelp(first) ? ProgramHelp(referee_, subcommands_, width_)
                                           : kVersion + "\n");
            }
            if (first == "help") {
                if (args.size() == 1)
                    return Print(ProgramHelp(referee_, subcommands_, width_));
                // "help NAME": Find refuses an unknown name. chosen is still null, so the
                // program's usage line follows.
                if (args.size() == 2) {
                    Subcommand* subject = Find(args[1]);
                    return Print(SubcommandHelp(*subject, width_));
                }
                throw Refusal{"help takes one subcommand at most, as in: referee help missiles."};
            }
            // Any other option before the subcommand is refused, and the suggestion looks only at
            // --help and --version.
            if (first.starts_with("-"))
                throw Refusal{"unknown option " + Quoted(first) +
                              Suggestion(first, {"--help", "--version"}) +
                              " Options come after the subcommand: " + SubcommandList() + "."};
            // chosen is set only once Find succeeds. A refusal before this point shows the
            // program's usage line, and one after it shows the subcommand's.
            chosen = Find(first);
            const std::span<const std::string> rest = args.subspan(1);
            // The subcommand's help or version, again only when it is the sole word after the
            // name; mixed with others, Arrange refuses it.
            if (rest.size() == 1 && (IsHelp(rest[0]) || rest[0] == "--version"))
                return Print(IsHelp(rest[0]) ? SubcommandHelp(*chosen, width_) : kVersion + "\n");

            std::vector<std::string> arranged = Arrange(chosen->command(), first, rest);
            arranged.insert(arranged.begin(), first);
            std::reverse(arranged.begin(), arranged.end()); // CLI11 takes them last first
            // Parsing fills the chosen subcommand's option fields, so Run has to come after it.
            referee_.parse(arranged);
            return chosen->Run(streams_);
        } catch (const Refusal& refusal) {
            return Refuse(chosen, refusal.message);
        } catch (const CLI::ParseError& error) {
            return Refuse(chosen, error.what());
        } catch (const UsageError& error) {
            return Refuse(chosen, error.what());
        } catch (const SessionError& error) {
            // The command line was right; the session is what refuses.
            streams_.err << kName << ": " << error.what() << '\n';
            return kExitUsage;
        } catch (const SessionStorageError& error) {
            streams_.err << kName << ": " << error.what() << '\n';
            return kExitCannotWrite;
        }
    }

private:
    std::string SubcommandList() const {
        std::string list;
        // "a", "a or b", "a, b or c": " or " goes before the last name and ", " between the
        // others.
        for (std::size_t i = 0; i < subcommands_.size(); ++i)
            list += (i == 0                         ? ""
                     : i + 1 == subcommands_.size() ? " or "
                                                    : ", ") +
                    subcommands_[i]->command().get_name();
        return list;
    }

    // An exact name match only. Otherwise the refusal carries the nearest name, or the whole list
    // when none is near.
    Subcommand* Find(const std::string& name) {
        std::vector<std::string> names;
        for (Subcommand* subcommand : subcommands_) {
            if (subcommand->command().get_name() == name)
                return subcommand;
            names.push_back(subcommand->command().get_name());
        }
        const std::string suggestion = Suggestion(name, names);
        throw Refusal{
            "unknown subcommand " + Quoted(name) +
            (suggestion == "." ? "; the subcommands are " + SubcommandList() + "." : suggestion)};
    }

    int Print(const std::string& text) {
        // Cleared first, so any value found in errno after the write belongs to this write.
        errno = 0;
        // flush makes a write failure show now. Help and version text alike are reported as
        // "help".
        if (!(streams_.out << text).flush()) {
            streams_.err << CannotWriteMessage("help");
            return kExitCannotWrite;
        }
        return kExitResults;
    }

    int Refuse(const Subcommand* chosen, const std::string& message) {
        // Refusals that come before a subcommand is found show the program's usage line.
        const CLI::App* command = chosen ? &chosen->command() : &referee_;
        const std::string name =
            chosen ? std::string(kName) + " " + command->get_name() : std::string(kName);
        streams_.err << kName << ": " << message << '\n' << UsageLine(*command, name);
        return kExitUsage;
    }

    const Streams& streams_;
    int width_;
    CLI::App referee_{"", kName};
    std::vector<std::unique_ptr<ToolCommand>> tools_;
    std::unique_ptr<SessionCommand> session_;
    std::unique_ptr<VerifyCommand> verify_;
    std::vector<Subcommand*> subcommands_; // the tools in the registry's order, session, verify
};

} // namespace

// Streams and Program live only for this call, and Program keeps a reference to the streams. width
// is handed to the help text.
int RunReferee(std::span<const std::string> args, std::istream& in, std::ostream& out,
               std::ostream& err, int width) noexcept {
    try {
        const Streams streams{in, out, err};
        Program program(streams, width);
        return program.Run(args);
    } catch (...) {
        // Out of memory, say: say so plainly rather than end the process.
        try {
            // Writing to err may itself throw; that is swallowed so the function stays noexcept.
            err << kUnexpectedMessage << '\n';
        } catch (...) {
        }
        return kExitFailed;
    }
}

// For callers with no input: subcommands that read input see an empty stream, and the width takes
// its default.
int RunReferee(std::span<const std::string> args, std::ostream& out, std::ostream& err) noexcept {
    std::istringstream nothing;
    return RunReferee(args, nothing, out, err);
}
