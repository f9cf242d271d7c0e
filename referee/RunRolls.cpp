/*
 * Presses the tool options.times times on one generator, seeded from options.seed when it is set,
 * and prints each result as a JSON line or as the tool's text. The first press without a result
 * ends the run with kExitFailed after its error text goes to err. A failed write ends it with
 * kExitCannotWrite.
 */
#include "referee/RunRolls.h"

#include "referee/ExitStatus.h"
#include "referee/Rolls.h"
#include "shell/core/SystemRandom.h"

#include <cerrno>
#include <string>

int RunRolls(const Tool& tool, const PressInputs& inputs, const RunOptions& options,
             std::ostream& out, std::ostream& err) {
    const nlohmann::ordered_json inputsJson = InputsJson(inputs);
    SystemRandom generator =
        options.seed ? SystemRandom::Reproducible(*options.seed) : SystemRandom();
    // Cleared so that the reason reported for a failed write comes from the writes below.
    errno = 0;
    for (std::uint64_t index = 1; index <= options.times; ++index) {
        const PressRecord record = Press(tool, inputs, generator);
        if (options.json) {
            out << JsonText(ResultLine(tool, index, inputsJson, options.seed, nullptr, record))
                << '\n';
        } else if (record.HasResult()) {
            // Results of several lines are set apart by an empty line.
            const std::string text = ResultText(tool, record);
            // Only a multi-line text after the first gets the blank line, e.g. index 2 with
            // "a\nb".
            if (index > 1 && text.find('\n') != std::string::npos)
                out << '\n';
            out << text << '\n';
        }

        if (!record.HasResult()) {
            // Flushed before anything goes to err, so the results already printed come before the
            // error.
            if (!out.flush()) {
                err << CannotWriteMessage("results");
                return kExitCannotWrite;
            }
            err << ErrorJson(record).get<std::string>() << '\n';
            return kExitFailed;
        }
        if (!out) // a full disk or a closed pipe: stop instead of rolling on unseen
            break;
    }
    if (!out.flush()) {
        err << CannotWriteMessage("results");
        return kExitCannotWrite;
    }
    return kExitResults;
}
