#pragma once

#include "referee/RecordingRandom.h"
#include "referee/Roll.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The names of the tools that roll, in the order of the help.
inline constexpr std::string_view kRollingTools[] = {"missiles", "nuclear", "rodazod"};

// The roll of a tool from its inputs as a JSON line holds them: missiles {"count": text,
// "attack", "jamming", "type": codes}, nuclear {"yield", "range": texts, "location": code},
// rodazod {}. Raises std::invalid_argument for an unknown tool or inputs of another shape, so
// that a line read back can be refused with a message.
RollFunction RollFor(std::string_view tool, const nlohmann::ordered_json& inputs);

// What one roll came to: the roll, or the message of its failure.
struct RollOutcome {
    std::optional<Roll> roll;
    std::string error;
};

// Makes one roll on random, with clean floating-point flags, as each action of a window starts.
// A failure of the calculation (the windows' messages, or the tool's own for rejected input)
// comes back as the outcome's error; anything else (out of memory) is raised.
RollOutcome RollOnce(const RollFunction& roll, RandomSource& random, bool withJson);

// The draws as the JSON line lists them: {"reseeded": bool, "value": number} each, in order.
nlohmann::ordered_json DrawsJson(const std::vector<RecordedDraw>& draws);

// A number for a JSON line: a single widened exactly to a double, and -0 written as 0, so that
// every reader gets the same value back.
double JsonNumber(double value);

// One JSON line of a roll, with the same keys in the same order whatever happened:
//   format (kLineFormat), tool, index (from 1 within a run), inputs, seed (decimal text, or null when the generator was
//   the windows' own), session (null, or the roll's place in a session: SessionLine.h), result (the window's
//   text, for rodazod an object of the fields; null when the roll failed), error (the message,
//   or null), steps (an object, empty when there is nothing to tell), draws.
nlohmann::ordered_json ResultLine(std::string_view tool, std::uint64_t index,
                                  const nlohmann::ordered_json& inputs,
                                  const std::optional<std::uint64_t>& seed,
                                  const nlohmann::ordered_json& session, const RollOutcome& outcome,
                                  const std::vector<RecordedDraw>& draws);

// The result, error and steps of a roll's line, as ResultLine writes them: the result or null, the
// message or null, the steps or an empty object.
const nlohmann::ordered_json& LineResult(const RollOutcome& outcome);
nlohmann::ordered_json LineError(const RollOutcome& outcome);
const nlohmann::ordered_json& LineSteps(const RollOutcome& outcome);

// A JSON value as one line of text; text that is not UTF-8 shows as U+FFFD.
std::string JsonText(const nlohmann::ordered_json& value);
