#include "cli/PlainRolls.h"

#include "cli/ExitStatus.h"
#include "rolls/lines/LineWriter.h"
#include "shell/core/SystemRandom.h"

#include <cerrno>
#include <string>

int RunPlainRolls(const Tool& tool, const PressInputs& inputs, const RunOptions& options,
                  std::ostream& out, std::ostream& err) {
    const std::string inputsJson = InputsJson(inputs);
    // JSON lines go out in blocks: the stream writes a long text straight away, past its buffer,
    // and a line is long enough for that, which would make each line a system call.
    constexpr std::size_t kBlock = 1 << 16;
    JsonWriter lines;
    const auto send = [&] {
        out.write(lines.text().data(), static_cast<std::streamsize>(lines.text().size()));
        lines.Clear();
    };
    SystemRandom generator =
        options.seed ? SystemRandom::Reproducible(*options.seed) : SystemRandom();
    errno = 0;
    for (std::uint64_t index = 1; index <= options.times; ++index) {
        const PressRecord record = Press(tool, inputs, generator);
        if (options.json) {
            WriteResultLine(lines, tool, index, inputsJson, options.seed, "null", record);
            lines.EndLine();
            if (lines.text().size() >= kBlock || !record.HasResult())
                send();
        } else if (record.HasResult()) {
            // Results of several lines are set apart by an empty line.
            const std::string text = ResultText(tool, record);
            if (index > 1 && text.find('\n') != std::string::npos)
                out << '\n';
            out << text << '\n';
        }

        if (!record.HasResult()) {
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
    send();
    if (!out.flush()) {
        err << CannotWriteMessage("results");
        return kExitCannotWrite;
    }
    return kExitResults;
}
