/*
 * Rolls one press of a session and lays out its line. RollInBlock derives the seed from the
 * block's secret by the rules of the session's format, presses the tool on a Reproducible
 * generator of that seed and writes the line. In format 3 it also checks the call against the head
 * and moves the head on. PressInSession runs it for a single roll inside SessionStore::Roll, so
 * the number, the seed and the stored line come from one transaction.
 */
#include "rolls/store/SessionPress.h"

#include "rolls/digests/Digests.h"
#include "rolls/lines/LineChain.h"
#include "rolls/lines/LineWriter.h"
#include "shell/core/SystemRandom.h"

#include <vector>

BlockRoll RollInBlock(const RollBlock& block, Digest& head, std::uint64_t number,
                      std::uint64_t index, const Tool& tool, const PressInputs& inputs,
                      std::string_view inputsJson, const std::optional<std::string>& call,
                      bool hidden) {
    BlockRoll roll;
    // Format 2: the seed depends on the words digest, the number and the call, and head is neither
    // read nor changed.
    if (block.format != kSessionFormat) {
        roll.state =
            StateFromMac(HmacSha256(block.secret, RollMessage(block.wordsDigest, number, call)));
        SystemRandom generator = SystemRandom::Reproducible(roll.state);
        roll.record = Press(tool, inputs, generator);
        roll.kept.line = ResultLine(
            tool, index, inputsJson, roll.state,
            JsonText(RollSession(block.commitment, number, block.words, block.wordsDigest, call)),
            roll.record);
        return roll;
    }
    if (call) {
        const CallText read = ReadCall(*call);
        if (!read.call)
            throw SessionError("this call " + read.problem + ".");
        // The call must name the line just before this one, number - 1. A call made before other
        // lines came in is refused before anything is pressed.
        if (!NamesHead(*read.call, number - 1, head))
            throw SessionError("the log moved on since this call: ask again. The call follows @" +
                               std::to_string(read.call->number) + ":" + read.call->digits +
                               ", and the session is now at " + HeadText(number - 1, head) + ".");
    }
    roll.state = StateFromMac(
        HmacSha256(block.secret, RollMessageV3(block.wordsDigest, head, number, call)));
    SystemRandom generator = SystemRandom::Reproducible(roll.state);
    roll.record = Press(tool, inputs, generator);
    roll.kept.line = ResultLine(tool, index, inputsJson, roll.state,
                                JsonText(RollSessionV3(block.commitment, number, head, block.words,
                                                       block.wordsDigest, call, hidden)),
                                roll.record, kSessionFormat);
    Digest digest = LineDigest(roll.kept.line);
    // A hidden roll's chain digest is taken of its shown line, the one the players have, so they
    // can follow the chain without the hidden results. The full line is still stored.
    if (hidden) {
        roll.kept.shown = JsonText(HiddenLine(block.commitment, number, head, call, digest));
        digest = LineDigest(*roll.kept.shown);
    }
    roll.kept.digest = digest;
    // Moving head on lets a caller roll several lines in one block, each chained on the one
    // before.
    head = digest;
    return roll;
}

SessionPress PressInSession(SessionStore& store, const Tool& tool, const PressInputs& inputs,
                            const std::optional<std::string>& call, bool hidden) {
    SessionPress press;
    press.kept = store
                     .Roll(1,
                           [&](const RollBlock& block) {
                               // block is const, so the head moves on in a copy, which only this
                               // one roll uses.
                               Digest head = block.head;
                               // A lone press is index 1 of its run, numbered block.first.
                               BlockRoll roll =
                                   RollInBlock(block, head, block.first, 1, tool, inputs,
                                               InputsJson(inputs), call, hidden);
                               press.record = std::move(roll.record);
                               press.number = block.first;
                               return std::vector<KeptLine>{std::move(roll.kept)};
                           })
                     .front();
    return press;
}
