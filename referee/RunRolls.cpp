#include "referee/RunRolls.h"

#include "referee/ExitStatus.h"
#include "referee/RecordingRandom.h"
#include "referee/Rolls.h"
#include "shell/core/SystemRandom.h"

#include <cerrno>
#include <optional>
#include <string>

int RunRolls(std::string_view tool, const nlohmann::ordered_json& inputs, const RunOptions& options,
             const RollFunction& roll, std::ostream& out, std::ostream& err) {
    const bool json = options.json;
    SystemRandom generator =
        options.seed ? SystemRandom::Reproducible(*options.seed) : SystemRandom();
    errno = 0;
    for (std::uint64_t index = 1; index <= options.times; ++index) {
        // The draws are kept for JSON output alone.
        RecordingRandom recording(generator);
        RandomSource& random = json ? static_cast<RandomSource&>(recording) : generator;
        const RollOutcome outcome = RollOnce(roll, random, json);

        if (json) {
            out << JsonText(ResultLine(tool, index, inputs, options.seed, nullptr, outcome,
                                       recording.draws()))
                << '\n';
        } else if (outcome.roll) {
            // Results of several lines are set apart by an empty line.
            const std::string& text = outcome.roll->text;
            if (index > 1 && text.find('\n') != std::string::npos)
                out << '\n';
            out << text << '\n';
        }

        if (!outcome.roll) {
            if (!out.flush()) {
                err << CannotWriteMessage("results");
                return kExitCannotWrite;
            }
            err << outcome.error << '\n';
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
