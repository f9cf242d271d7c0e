/*
 * Builds the command line of one registry tool and runs it. The constructor turns each tool input
 * into either a code option, which takes a value's name or its number, or a required upper-case
 * argument, parsing into codes_ or texts_ at the input's own index. Run gathers those values in
 * input order into PressInputs, checks the run options against each other and then against the
 * session's format, and hands off to the plain rolls or the session rolls. The checks that need no
 * session all come before SessionStore is constructed.
 */
#include "cli/ToolCommand.h"

#include "cli/PlainRolls.h"
#include "cli/SessionRolls.h"
#include "rolls/lines/EscapedText.h"
#include "rolls/lines/LineChain.h"
#include "rolls/lines/LineWriter.h"
#include "rolls/store/SessionStore.h"
#include "shell/core/CodeList.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

namespace {

// Adds an option for a selection code of the window: a value's command-line name from the list
// (in any case) or the code itself, from the lowest to the highest code of the list and its
// start. Left out, the code is the list's start value, as a fresh window holds it.
void AddCodeOption(CLI::App& command, const std::string& name, Int16& code, const CodeList& list,
                   const std::string& description) {
    // Set before parsing because CLI11 leaves the bound variable as it is when the option is not
    // given.
    code = list.start;
    // The names in the order of their codes, whatever order the window offers them in.
    std::vector<std::pair<std::string, Int16>> names;
    for (const Code& choice : list.codes)
        names.emplace_back(choice.commandName, choice.value);
    // Stable, so two names with the same code keep the window's order between them.
    std::ranges::stable_sort(names, {}, &std::pair<std::string, Int16>::second);
    std::string choices;
    std::string listed;
    // Starting from start, not the first code, lets the accepted range cover the start value even
    // when it lies below every listed code.
    Int16 lowest = list.start;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto& [choice, value] = names[i];
        choices += (i == 0 ? "" : "|") + choice;
        // Builds the help's list: names a, b, c give "a, b or c"; two names give "a or b"; one
        // gives just its name.
        listed += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + choice;
        lowest = std::min(lowest, value);
    }
    // The top of the accepted range is raised to start when start is above every listed code.
    const Int16 highest = std::max(list.Highest(), list.start);
    const std::string codes = std::to_string(lowest) + " to " + std::to_string(highest);
    // A name, in any case, is mapped to its code's number by the Transformer before the check, so
    // the check only ever has to accept decimal codes; both empty descriptions keep the help to
    // the text given here.
    command
        .add_option(name, code,
                    description + " (or the window's code, " + codes + "; left out, " +
                        std::to_string(list.start) + ")")
        ->type_name(choices)
        ->transform(CLI::Transformer(names, CLI::ignore_case).description(""))
        ->check(
            [lowest, highest, listed, codes](const std::string& value) {
                // Compares texts, not parsed numbers: with codes 0 to 10, "7" passes but "07" or
                // "+7" is refused; known is an int, so the loop cannot overflow at the top of
                // Int16.
                for (int known = lowest; known <= highest; ++known) {
                    if (value == std::to_string(known))
                        return std::string();
                }
                return "'" + value + "' is not one of " + listed + ", nor a code from " + codes +
                       ".";
            },
            "");
}

} // namespace

// texts_ and codes_ are sized to the inputs so that index i names the same input in both; each
// input uses only one of the two.
ToolCommand::ToolCommand(CLI::App& referee, const Tool& tool)
    : Subcommand(referee, tool.name, tool.summary), tool_(tool), texts_(tool.inputs.size()),
      codes_(tool.inputs.size()) {
    for (std::size_t i = 0; i < tool.inputs.size(); ++i) {
        const ToolInput& input = tool.inputs[i];
        // An input with a code list becomes --name; any other becomes a required positional
        // argument named in upper case, so count is shown as COUNT.
        if (input.codes != nullptr) {
            AddCodeOption(*command_, std::string("--") + input.name, codes_[i], *input.codes,
                          input.description);
        } else {
            std::string name = input.name;
            for (char& c : name)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            command_->add_option(name, texts_[i], input.description)->required();
        }
    }
    AddRunOptions(*command_, options_); // last, so that they come last in the help
}

int ToolCommand::Run(const Streams& streams) const {
    // Each value takes the slot that matches how its input was registered, in the tool's input
    // order.
    std::vector<InputValue> values;
    for (std::size_t i = 0; i < tool_.inputs.size(); ++i) {
        if (tool_.inputs[i].codes != nullptr)
            values.emplace_back(codes_[i]);
        else
            values.emplace_back(texts_[i]);
    }
    const PressInputs inputs(tool_.inputs, std::move(values));

    // These three options only make sense inside a session, so they are refused before a plain run
    // could ignore them.
    for (const auto& [given, name] :
         {std::pair(options_.words.has_value(), "--words"),
          std::pair(options_.call.has_value(), "--call"), std::pair(options_.hidden, "--hidden")})
        if (given && !options_.session)
            throw UsageError(std::string(name) + " goes with --session: it is about a roll of a "
                                                 "session.");
    if (!options_.session)
        return RunPlainRolls(tool_, inputs, options_, streams.out, streams.err);

    if (options_.seed)
        throw UsageError("--seed and --session cannot be used together: a session derives the "
                         "seed of every roll.");
    if (options_.words && options_.call)
        throw UsageError("--words and --call cannot be used together: a call holds its words.");
    if (options_.words) {
        // A blank text is refused before the general line-text check, with its own message.
        if (ShowsNothing(*options_.words))
            throw UsageError("the caller's words (--words) are blank; give the words they said.");
        if (const std::optional<std::string> problem = LineTextProblem(*options_.words))
            throw UsageError("the caller's words (--words): " + *problem + ".");
    }
    if (options_.call) {
        if (const std::optional<std::string> problem = LineTextProblem(*options_.call))
            throw UsageError("the call (--call): " + *problem + ".");
        if (const CallText read = ReadCall(*options_.call); !read.call)
            throw UsageError("the call (--call) " + read.problem + ".");
        // Compares with 1, so an explicit --times 1 is accepted alongside --call.
        if (options_.times != 1)
            throw UsageError("a call (--call) is answered by one roll: leave out --times.");
    }
    SessionStore store(*options_.session);
    // The format decides which text a roll takes: the current format takes calls and hidden rolls,
    // an older session takes the caller's words.
    const int format = store.Describe().format;
    if (format == kSessionFormat && options_.words)
        throw UsageError("the session " + *options_.session +
                         " takes a player's words as a call: --call '@17:ab12cd34 WORDS', with "
                         "the head that referee session head prints.");
    if (format != kSessionFormat && (options_.call || options_.hidden))
        throw UsageError("the session " + *options_.session + " is of format 2, which has " +
                         (options_.call ? "no calls: give the caller's words with --words."
                                        : "no hidden rolls."));
    // The one optional text handed on is the call for the current format and the words for an
    // older one; the checks above ensure that the other one is absent.
    return RunSessionRolls(tool_, inputs, options_.times,
                           format == kSessionFormat ? options_.call : options_.words,
                           options_.hidden, store, streams.out, streams.err);
}
