#include "referee/RunReferee.h"

#include "referee/MissilesCommand.h"
#include "referee/NuclearCommand.h"
#include "referee/RodazodCommand.h"
#include "shell/core/MessageTexts.h"

#include <CLI/CLI.hpp>

#include <array>
#include <vector>

namespace {

constexpr char kName[] = "referee";

int Parse(CLI::App& referee, const std::array<const Subcommand*, 3>& subcommands,
          std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        referee.parse(reversed);
        return -1;
    } catch (const CLI::CallForHelp&) {
        out << referee.help(); // the chosen subcommand's help, if there is one
        return 0;
    } catch (const CLI::CallForAllHelp&) {
        out << referee.help("", CLI::AppFormatMode::All);
        return 0;
    } catch (const CLI::CallForVersion& version) {
        out << version.what() << '\n';
        return 0;
    } catch (const CLI::ParseError& error) {
        const CLI::App* command = &referee;
        std::string name = kName;
        for (const Subcommand* subcommand : subcommands) {
            if (subcommand->chosen()) {
                command = &subcommand->command();
                name += " " + command->get_name();
            }
        }
        err << kName << ": " << error.what() << '\n' << CLI::Formatter().make_usage(command, name);
        return 2;
    }
}

} // namespace

int RunReferee(std::span<const std::string> args, std::ostream& out, std::ostream& err) noexcept {
    try {
        CLI::App referee("Referee tools for a giant-robot role-playing game, on the command line: "
                         "the same calculations as the missiles, nuclear and rodazod windows.",
                         kName);
        referee.set_version_flag("--version", std::string(kName) + " " + REFEREE_VERSION);
        referee.require_subcommand(1);
        const MissilesCommand missiles(referee);
        const NuclearCommand nuclear(referee);
        const RodazodCommand rodazod(referee);
        const std::array<const Subcommand*, 3> subcommands{&missiles, &nuclear, &rodazod};

        const int parsed = Parse(referee, subcommands, args, out, err);
        if (parsed == 0 && !out.flush()) {
            err << kName << ": cannot write the help\n";
            return 1;
        }
        if (parsed >= 0)
            return parsed;
        for (const Subcommand* subcommand : subcommands) {
            if (subcommand->chosen())
                return subcommand->Run(out, err);
        }
        return 2; // require_subcommand(1) leaves no way here
    } catch (...) {
        // Out of memory, say: say so plainly rather than end the process.
        try {
            err << kUnexpectedMessage << '\n';
        } catch (...) {
        }
        return 1;
    }
}
