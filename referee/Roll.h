#pragma once

#include "shell/core/RandomSource.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <stdexcept>
#include <string>

// One result of a subcommand, worked out by a calculation core.
struct Roll {
    std::string text;              // as the tool's window shows it; one or more lines
    nlohmann::ordered_json result; // the same for JSON
    nlohmann::ordered_json steps;  // how the result came about; an object, empty or null when
                                   // there is nothing to tell
};

// Makes one result from the given source: its text, and its result and steps only when withJson
// (JSON output) asks for them. Raises OverflowError or FloatError as the core does, and
// InputRejected where the window rejects its input with a message.
using RollFunction = std::function<Roll(RandomSource& random, bool withJson)>;

// Input that a tool turns down with a message of its own ("You must enter a range").
class InputRejected : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
