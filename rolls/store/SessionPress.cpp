#include "rolls/store/SessionPress.h"

#include "rolls/digests/Digests.h"
#include "rolls/lines/LineWriter.h"
#include "rolls/store/SessionStore.h"
#include "shell/core/SystemRandom.h"

#include <vector>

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
