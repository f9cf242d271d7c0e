#include "cli/RunReferee.h"

#include "cli/ExitStatus.h"
#include "cli/HelpText.h"
#include "cli/SessionCommand.h"
#include "cli/ToolCommand.h"
#include "cli/VerifyCommand.h"
#include "rolls/store/SessionStore.h"
#include "shell/core/MessageTexts.h"
#include "shell/form/ToolRegistry.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <sstream>
#include <vector>

namespace {

constexpr char kName[] = "referee";
const std::string kVersion = std::string(kName) + " " + REFEREE_VERSION;

std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

// The number of single-character edits between two words.
std::size_t Distance(const std::string& a, const std::string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// "; did you mean 'X'?" for the known word nearest to word, when one is near enough: within a
// third of its length in edits, or one that begins with it (-v for --version); else ".". CLI11
// offers no such guess.
std::string Suggestion(const std::string& word, const std::vector<std::string>& known) {
    const auto bare = [](const std::string& text) {
        return text.substr(std::min(text.find_first_not_of('-'), text.size()));
    };
    std::string best;
    std::size_t bestDistance = std::max<std::size_t>(1, bare(word).size() / 3) + 1;
    for (const std::string& candidate : known) {
        const std::size_t distance = Distance(word, candidate);
        if (distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    if (best.empty() && !bare(word).empty()) {
        for (const std::string& candidate : known)
            if (bare(candidate).starts_with(bare(word))) {
                best = candidate;
                break;
            }
    }
    return best.empty() ? "." : "; did you mean '" + best + "'?";
}

// What a refusal that may come of a value taken for an option adds.
std::string DashHint(const CLI::App& command) {
    return " A value that begins with '-' goes after '--', as in: referee " + command.get_name() +
           " -- '-x'.";
}

// A word that referee reads as an option when it comes before --: one that begins with '-',
// unless it is a number with a sign that the windows read ("-4", "-.5", "-1e3").
bool IsOption(const std::string& arg) {
    if (arg.size() < 2 || arg[0] != '-')
        return false;
    const std::size_t digit = arg[1] == '.' ? 2 : 1;
    return digit >= arg.size() || arg[digit] < '0' || arg[digit] > '9';
}

bool IsHelp(const std::string& arg) {
    return arg == "--help" || arg == "-h";
}

// The words of a subcommand (args) in the order that CLI11 reads without guessing: each option
// and its value, then --, then the values.
//
// This is the one rule that CLI11 cannot be told. It tells an option from a value by a rule of
// its own ("-.5" is an option to it, "---x" a value, and "++" ends a subcommand); referee's is
// the one its help states, so that no player text can act: a word that begins with '-' is an
// option, unless it comes after -- or is a number with a sign. Sorting the words by it refuses
// what only the sorting sees:
// - an option that the subcommand does not have, as the words after it cannot be sorted;
// - an option without its value, or a flag with one (CLI11 would take the next word, or read
//   "--json=0" as false);
// - --help or --version next to anything else, as CLI11 acts on them wherever they stand;
// - more values than the subcommand takes, as CLI11 would hand them on to referee's own parse.
// Everything else is CLI11's to check: the values, an option given twice, an empty value and a
// missing argument (Program::Run).
std::vector<std::string> Arrange(const CLI::App& command, std::span<const std::string> args) {
    std::vector<std::string> options;
    std::vector<std::string> values;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            values.insert(values.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                          args.end());
            break;
        }
        if (!IsOption(arg)) {
            values.push_back(arg);
            continue;
        }
        const std::size_t equals = arg.starts_with("--") ? arg.find('=') : std::string::npos;
        const std::string name = arg.substr(0, equals);
        const CLI::Option* option = command.get_option_no_throw(name);
        if (option == nullptr) {
            std::vector<std::string> known;
            for (const CLI::Option* each : command.get_options())
                for (const std::string& longName : each->get_lnames())
                    known.push_back("--" + longName);
            throw UsageError("unknown option " + Quoted(name) + Suggestion(name, known) +
                             DashHint(command));
        }
        if ((option == command.get_help_ptr() || option == command.get_version_ptr()) &&
            (args.size() > 1 || arg != name))
            throw UsageError(Quoted(name) + " is only read on its own, as in: referee " +
                             command.get_name() + " " + name + "." + DashHint(command));
        options.push_back(name);
        if (option->get_expected_max() == 0) {
            if (equals != std::string::npos)
                throw UsageError("the option " + Quoted(name) + " takes no value.");
        } else if (equals != std::string::npos && equals + 1 < arg.size()) {
            options.push_back(arg.substr(equals + 1));
        } else if (equals == std::string::npos && i + 1 < args.size()) {
            options.push_back(args[++i]);
        } else {
            throw UsageError("the option " + Quoted(name) + " needs a value.");
        }
    }

    const std::vector<const CLI::Option*> positionals =
        command.get_options([](const CLI::Option* option) { return option->get_positional(); });
    if (values.size() > positionals.size()) {
        std::string taken;
        for (const CLI::Option* positional : positionals)
            taken += " " + positional->get_name();
        throw UsageError("one value too many: " + Quoted(values[positionals.size()]) + "; " +
                         command.get_name() +
                         (taken.empty() ? " takes no values." : " takes" + taken + "."));
    }
    options.push_back("--");
    options.insert(options.end(), values.begin(), values.end());
    return options;
}

// Refuses an empty value before any other check of an option's value can: "" names no choice,
// number or file. Thrown rather than returned, so that CLI11 does not put the option's name in
// front.
CLI::Validator NotEmpty(const std::string& name) {
    return CLI::Validator(
        [name](const std::string& value) {
            if (value.empty())
                throw UsageError("the option " + Quoted(name) +
                                 " needs a value, and it was given an empty one.");
            return std::string();
        },
        "");
}

// What every subcommand reads alike, set once its own options are in, so that --help and
// --version come last in its help: every option at most once (CLI11's MultiOptionPolicy::Throw,
// which it gives options but not flags) unless it takes many, and never with an empty value.
void ReadAlike(CLI::App& command) {
    for (CLI::Option* option : command.get_options()) {
        if (option->get_positional())
            continue;
        if (option->get_multi_option_policy() != CLI::MultiOptionPolicy::TakeAll)
            option->multi_option_policy(CLI::MultiOptionPolicy::Throw);
        if (option->get_expected_max() != 0)
            option->transform(NotEmpty(option->get_name())); // first of its validators
    }
    command.set_help_flag("-h,--help", "Show this help and end; read only on its own");
    command.set_version_flag("--version", kVersion,
                             "Show the program's version and end; read only on its own");
}

// CLI11's RequiredError in referee's words: the first required option or argument that command
// was not given, in the order CLI11 checks them. When options were given, the argument may be
// among them ("--json" as a count): the hint about -- follows.
std::string Missing(const CLI::App& command, const CLI::ParseError& error) {
    const auto given = [](const CLI::Option* option) {
        return option->nonpositional() && option->count() > 0;
    };
    for (const CLI::Option* option : command.get_options()) {
        if (!option->get_required() || option->count() > 0)
            continue;
        if (!option->get_positional())
            return "the option " + Quoted(option->get_name()) + " is missing.";
        return option->get_name() + " is missing." +
               (command.get_options(given).empty() ? "" : DashHint(command));
    }
    return error.what();
}

// CLI11's ArgumentMismatch in referee's words: after Arrange, the only mismatch left is an option
// given again under MultiOptionPolicy::Throw.
std::string Repeated(const CLI::App& command, const CLI::ParseError& error) {
    for (const CLI::Option* option : command.get_options())
        if (option->count() > 1 &&
            option->get_multi_option_policy() == CLI::MultiOptionPolicy::Throw)
            return "the option " + Quoted(option->get_name()) + " is given twice; give it once.";
    return error.what();
}

class Program {
public:
    Program(const Streams& streams, int width)
        : streams_(streams), formatter_(MakeHelpFormatter(width)) {
        // Run reads referee's own words. Without a help flag here, the subcommands take none
        // from referee: ReadAlike gives them theirs, after their own options.
        referee_.set_help_flag();
        referee_.formatter(formatter_);
        std::string tools;
        for (const Tool* tool : Tools()) {
            tools += (tools.empty() ? "" : ", ") + std::string(tool->name);
            tools_.push_back(std::make_unique<ToolCommand>(referee_, *tool));
            subcommands_.push_back(tools_.back().get());
        }
        referee_.description("referee: the results of the tools' windows (" + tools +
                             ") on the command line, from the same calculations, with sessions "
                             "of rolls that the table can check");
        session_ = std::make_unique<SessionCommand>(referee_);
        verify_ = std::make_unique<VerifyCommand>(referee_);
        subcommands_.insert(subcommands_.end(), {session_.get(), verify_.get()});
        for (Subcommand* subcommand : subcommands_)
            ReadAlike(subcommand->command());
    }

    int Run(std::span<const std::string> args) {
        Subcommand* chosen = nullptr;
        try {
            if (args.empty())
                throw UsageError("a subcommand is required: " + SubcommandList() + ".");
            const std::string& first = args[0];
            if (IsHelp(first) || first == "--version") {
                if (args.size() > 1)
                    throw UsageError(Quoted(first) + " is only read on its own, as in: referee " +
                                     first + ".");
                return Print(IsHelp(first) ? referee_.help() : kVersion + "\n");
            }
            if (first == "help") {
                if (args.size() > 2)
                    throw UsageError(
                        "help takes one subcommand at most, as in: referee help missiles.");
                return Print(args.size() == 1 ? referee_.help()
                                              : Find(args[1]).command().help(kName));
            }
            if (first.starts_with("-"))
                throw UsageError("unknown option " + Quoted(first) +
                                 Suggestion(first, {"--help", "--version"}) +
                                 " Options come after the subcommand: " + SubcommandList() + ".");
            chosen = &Find(first);

            std::vector<std::string> words = Arrange(chosen->command(), args.subspan(1));
            words.insert(words.begin(), first);
            std::ranges::reverse(words); // CLI11 takes them last first
            referee_.parse(words);
            return chosen->Run(streams_);
        } catch (const CLI::CallForHelp&) {
            return Print(referee_.help()); // the chosen subcommand's, as CLI11 hands it on
        } catch (const CLI::CallForVersion& version) {
            return Print(std::string(version.what()) + "\n");
        } catch (const CLI::RequiredError& error) {
            return Refuse(chosen, Missing(chosen->command(), error));
        } catch (const CLI::ArgumentMismatch& error) {
            return Refuse(chosen, Repeated(chosen->command(), error));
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
        for (std::size_t i = 0; i < subcommands_.size(); ++i)
            list += (i == 0                         ? ""
                     : i + 1 == subcommands_.size() ? " or "
                                                    : ", ") +
                    subcommands_[i]->command().get_name();
        return list;
    }

    Subcommand& Find(const std::string& name) {
        std::vector<std::string> names;
        for (Subcommand* subcommand : subcommands_) {
            if (subcommand->command().get_name() == name)
                return *subcommand;
            names.push_back(subcommand->command().get_name());
        }
        const std::string suggestion = Suggestion(name, names);
        throw UsageError(
            "unknown subcommand " + Quoted(name) +
            (suggestion == "." ? "; the subcommands are " + SubcommandList() + "." : suggestion));
    }

    int Print(const std::string& text) {
        errno = 0;
        if (!(streams_.out << text).flush()) {
            streams_.err << CannotWriteMessage("help");
            return kExitCannotWrite;
        }
        return kExitResults;
    }

    int Refuse(const Subcommand* chosen, const std::string& message) {
        const CLI::App* command = chosen ? &chosen->command() : &referee_;
        const std::string name =
            chosen ? std::string(kName) + " " + command->get_name() : std::string(kName);
        streams_.err << kName << ": " << message << '\n' << formatter_->make_usage(command, name);
        return kExitUsage;
    }

    const Streams& streams_;
    std::shared_ptr<CLI::Formatter> formatter_;
    CLI::App referee_{"", kName};
    std::vector<std::unique_ptr<ToolCommand>> tools_;
    std::unique_ptr<SessionCommand> session_;
    std::unique_ptr<VerifyCommand> verify_;
    std::vector<Subcommand*> subcommands_; // the tools in the registry's order, session, verify
};

} // namespace

int RunReferee(std::span<const std::string> args, std::istream& in, std::ostream& out,
               std::ostream& err, int width) noexcept {
    try {
        const Streams streams{in, out, err};
        Program program(streams, width);
        return program.Run(args);
    } catch (...) {
        // Out of memory, say: say so plainly rather than end the process.
        try {
            err << kUnexpectedMessage << '\n';
        } catch (...) {
        }
        return kExitFailed;
    }
}

int RunReferee(std::span<const std::string> args, std::ostream& out, std::ostream& err) noexcept {
    std::istringstream nothing;
    return RunReferee(args, nothing, out, err);
}
