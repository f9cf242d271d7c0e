#include "cli/SessionRolls.h"

#include "cli/ExitStatus.h"
#include "rolls/lines/LineWriter.h"
#include "rolls/store/SessionPress.h"
#include "rolls/store/SessionStore.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <vector>

namespace {

// A block of rolls holds the session's lock this long at most, so that another program's roll or
// a reveal waits little; and this many rolls, so that a block's lines stay small in memory. The
// first block is one roll, and each one after twice the last: an output that fails is found
// before many rolls are made for nobody to see.
constexpr std::chrono::milliseconds kBlockTime{100};
constexpr std::size_t kBlockRolls = 4096;

} // namespace

int RunSessionRolls(const Tool& tool, const PressInputs& inputs, std::uint64_t times,
                    const std::optional<std::string>& call, bool hidden, SessionStore& store,
                    std::ostream& out, std::ostream& err) {
    const std::string inputsJson = InputsJson(inputs);
    std::uint64_t index = 1;
    std::size_t blockRolls = 1;
    std::optional<std::string> failure;
    while (index <= times && !failure) {
        std::vector<std::string> results; // of hidden rolls, for the referee alone
        const std::vector<KeptLine> lines =
            store.Roll(times - index + 1, [&](const RollBlock& block) {
                failure.reset();
                results.clear();
                std::vector<KeptLine> made;
                Digest head = block.head;
                const auto start = std::chrono::steady_clock::now();
                for (std::uint64_t i = 0; i < block.most; ++i) {
                    const std::uint64_t number = block.first + i;
                    BlockRoll roll = RollInBlock(block, head, number, index + i, tool, inputs,
                                                 inputsJson, call, hidden);
                    made.push_back(std::move(roll.kept));
                    if (hidden && roll.record.HasResult())
                        results.push_back("referee: hidden roll, number " + std::to_string(number) +
                                          ", for you alone: " + ResultText(tool, roll.record));
                    if (!roll.record.HasResult()) {
                        failure = ErrorJson(roll.record).get<std::string>();
                        break;
                    }
                    if (made.size() >= blockRolls ||
                        std::chrono::steady_clock::now() - start >= kBlockTime)
                        break;
                }
                return made;
            });
        index += lines.size();
        blockRolls = std::min(2 * blockRolls, kBlockRolls);
        errno = 0;
        for (const KeptLine& line : lines)
            out << line.posted() << '\n';
        for (const std::string& result : results)
            err << result << '\n';
        if (!out.flush()) {
            err << CannotWriteMessage("results") << "referee: the session keeps every line "
                << "rolled; referee session lines " << store.path() << " prints them again.\n";
            return kExitCannotWrite;
        }
    }
    if (failure) {
        err << *failure << '\n';
        return kExitFailed;
    }
    return kExitResults;
}
