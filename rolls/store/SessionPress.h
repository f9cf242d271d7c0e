#pragma once

#include "shell/form/Tool.h"

#include <cstdint>
#include <optional>
#include <string>

class SessionStore;
struct RollBlock;

// One press of a session and its JSON line, as a window makes it.
struct SessionPress {
    PressRecord record;
    std::string line;
};

// One press of tool in the session of store, its number taken and its line stored in one
// transaction (a window's Calculate): its record, for the window to show, and its line. Raises
// SessionError and SessionStorageError from the store.
SessionPress PressInSession(SessionStore& store, const Tool& tool, const PressInputs& inputs,
                            const std::optional<std::string>& call);

// The roll of block at number, on a Reproducible generator of its own from the state that the
// session's secret, the players' words before it and the caller's words (call) derive
// (SessionFormat.h); state is set to it.
PressRecord SessionRoll(const RollBlock& block, std::uint64_t number, const Tool& tool,
                        const PressInputs& inputs, const std::optional<std::string>& call,
                        std::uint64_t& state);

// The JSON text of the "session" of the roll of block at number (LineWriter.h's RollSession).
std::string SessionOf(const RollBlock& block, std::uint64_t number,
                      const std::optional<std::string>& call);
