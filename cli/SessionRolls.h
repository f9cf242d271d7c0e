#pragma once

#include "shell/form/Tool.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

class SessionStore;

// Rolls times results in the session of store, in blocks of up to a few thousand that each take
// their numbers and store their lines in one transaction, and prints each block's JSON lines to
// out once they are stored. Each roll runs on a Reproducible generator of its own, from the state
// that its number, the players' words given so far, the session's head and the call derive
// (SessionFormat.h). A hidden roll prints what the players see of it to out, and its result to
// err.
//
// The first result that fails ends the run, its line stored and printed and its message on err.
// Gives the exit status: kExitResults, kExitFailed after a failed result, or kExitCannotWrite
// when out can no longer be written (the lines stay in the session, and err says how to print
// them again). Raises SessionError and SessionStorageError from the store.
int RunSessionRolls(const Tool& tool, const PressInputs& inputs, std::uint64_t times,
                    const std::optional<std::string>& call, bool hidden, SessionStore& store,
                    std::ostream& out, std::ostream& err);
