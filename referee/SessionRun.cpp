#include "referee/SessionRun.h"

#include "referee/Crypto.h"
#include "referee/ExitStatus.h"
#include "referee/Rolls.h"
#include "referee/SessionLine.h"
#include "referee/SessionStore.h"
#include "shell/core/SystemRandom.h"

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

// The roll of a block at number, its state derived from the session's secret, the words before it
// and the caller's words.
PressRecord SessionRoll(const RollBlock& block, std::uint64_t number, const Tool& tool,
                        const PressInputs& inputs, const std::optional<std::string>& call,
                        std::uint64_t& state) {
    state = StateFromMac(HmacSha256(block.secret, RollMessage(block.wordsDigest, number, call)));
    SystemRandom generator = SystemRandom::Reproducible(state);
    return Press(tool, inputs, generator);
}

std::string SessionOf(const RollBlock& block, std::uint64_t number,
                      const std::optional<std::string>& call) {
    return JsonText(RollSession(block.commitment, number, block.words, block.wordsDigest, call));
}

} // namespace

SessionPress PressInSession(SessionStore& store, const Tool& tool, const PressInputs& inputs,
                            const std::optional<std::string>& call) {
    SessionPress press;
    press.line = store
                     .Roll(1,
                           [&](const RollBlock& block) {
                               std::uint64_t state = 0;
                               press.record =
                                   SessionRoll(block, block.first, tool, inputs, call, state);
                               return std::vector<std::string>{
                                   ResultLine(tool, 1, InputsJson(inputs), state,
                                              SessionOf(block, block.first, call), press.record)};
                           })
                     .front();
    return press;
}

int RunSessionRolls(const Tool& tool, const PressInputs& inputs, std::uint64_t times,
                    const std::optional<std::string>& call, SessionStore& store, std::ostream& out,
                    std::ostream& err) {
    const std::string inputsJson = InputsJson(inputs);
    std::uint64_t index = 1;
    std::size_t blockRolls = 1;
    std::optional<std::string> failure;
    while (index <= times && !failure) {
        const std::vector<std::string> lines =
            store.Roll(times - index + 1, [&](const RollBlock& block) {
                failure.reset();
                std::vector<std::string> made;
                const auto start = std::chrono::steady_clock::now();
                for (std::uint64_t i = 0; i < block.most; ++i) {
                    const std::uint64_t number = block.first + i;
                    std::uint64_t state = 0;
                    const PressRecord record =
                        SessionRoll(block, number, tool, inputs, call, state);
                    made.push_back(ResultLine(tool, index + i, inputsJson, state,
                                              SessionOf(block, number, call), record));
                    if (!record.HasResult()) {
                        failure = ErrorJson(record).get<std::string>();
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
        for (const std::string& line : lines)
            out << line << '\n';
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
