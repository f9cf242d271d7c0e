#include "referee/RunRolls.h"

#include "referee/RecordingRandom.h"
#include "shell/core/ErrorMessage.h"
#include "shell/core/FloatCheck.h"
#include "shell/core/MessageTexts.h"
#include "shell/core/SystemRandom.h"

#include <new>
#include <optional>
#include <string>

namespace {

using nlohmann::ordered_json;

ordered_json DrawsJson(const std::vector<RecordedDraw>& draws) {
    ordered_json list = ordered_json::array();
    for (const RecordedDraw& draw : draws)
        list.push_back({{"reseeded", draw.reseeded}, {"value", draw.value}});
    return list;
}

// One JSON line. A count text may hold bytes that are not UTF-8; they show as U+FFFD.
void WriteJson(std::ostream& out, const ordered_json& object) {
    out << object.dump(-1, ' ', false, ordered_json::error_handler_t::replace) << '\n';
}

} // namespace

int RunRolls(std::string_view tool, const ordered_json& inputs, const RunOptions& options,
             const RollFunction& roll, std::ostream& out, std::ostream& err) {
    SystemRandom generator =
        options.seeded ? SystemRandom::Reproducible(options.seed) : SystemRandom();
    // The draws are kept for JSON output alone.
    RecordingRandom recording(generator);
    RandomSource& random = options.json ? static_cast<RandomSource&>(recording) : generator;

    for (std::uint64_t index = 1; index <= options.times; ++index) {
        recording.Clear();
        ClearFloatFlags();
        std::optional<Roll> done;
        std::string failure;
        try {
            done = roll(random, options.json);
        } catch (const InputRejected& rejected) {
            failure = rejected.what();
        } catch (...) {
            failure = CurrentErrorMessage();
            if (failure == kUnexpectedMessage)
                throw; // not the calculation's: the program's own guard reports it
        }

        if (options.json) {
            ordered_json line{{"tool", tool}, {"inputs", inputs}};
            line["seed"] = options.seeded ? ordered_json(options.seed) : ordered_json(nullptr);
            line["index"] = index;
            if (done) {
                line["result"] = done->result;
                line["steps"] = done->steps;
            } else {
                line["error"] = failure;
            }
            line["draws"] = DrawsJson(recording.draws());
            WriteJson(out, line);
        } else if (done) {
            // Results of several lines are set apart by an empty line.
            if (index > 1 && done->text.find('\n') != std::string::npos)
                out << '\n';
            out << done->text << '\n';
        }

        if (!done) {
            out.flush();
            err << failure << '\n';
            return 1;
        }
        if (!out) // a full disk or a closed pipe: stop instead of rolling on unseen
            break;
    }
    out.flush();
    if (!out) {
        err << "referee: cannot write the results\n";
        return 1;
    }
    return 0;
}
