#pragma once

#include "rolls/store/SessionStore.h"
#include "shell/form/Tool.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// One press of a session and its line, as a window makes it.
struct SessionPress {
    PressRecord record;
    KeptLine kept;
    std::uint64_t number = 0; // in the session
};

// One press of tool in the session of store, its number taken and its line stored in one
// transaction (a window's Calculate): its record, for the window to show, and its line. call is
// a player's call as they wrote it (LineChain.h; format 3) or the caller's words (format 2);
// hidden makes a roll only the referee sees (format 3). Raises SessionError and
// SessionStorageError from the store, and SessionError for a call that names a head that is no
// longer the session's.
SessionPress PressInSession(SessionStore& store, const Tool& tool, const PressInputs& inputs,
                            const std::optional<std::string>& call, bool hidden = false);

// A roll of a block.
struct BlockRoll {
    PressRecord record;
    std::uint64_t state = 0; // the seed the session derived for it
    KeptLine kept;
};

// The roll of block at number (index within its run), on a Reproducible generator of its own from
// the state that the session's secret, the players' words before it, the caller's words (call)
// and, in format 3, head derive (SessionFormat.h). head is the digest of the line before it, and
// is moved on to this one's. Format 3 refuses, with SessionError, a call that does not name head.
BlockRoll RollInBlock(const RollBlock& block, Digest& head, std::uint64_t number,
                      std::uint64_t index, const Tool& tool, const PressInputs& inputs,
                      std::string_view inputsJson, const std::optional<std::string>& call,
                      bool hidden);
