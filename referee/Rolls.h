#pragma once

// A press's record (shell/core/PressRecord.h) as referee gives it, the same for every tool: the
// text of its result, and its JSON line.

#include "shell/core/PressInputs.h"
#include "shell/core/PressRecord.h"
#include "shell/form/Tool.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The inputs of a press of tool from a JSON line's inputs: exactly the tool's inputs by name,
// each a text or a code (a whole number from -32768 to 32767) as the tool takes it. Raises
// std::invalid_argument, naming what is wrong, so that a line read back can be refused with it.
PressInputs InputsFromJson(const Tool& tool, const nlohmann::ordered_json& inputs);

// The inputs as a JSON line holds them, by name in the tool's order: {"count": "12", "attack": 2}.
nlohmann::ordered_json InputsJson(const PressInputs& inputs);

// What the command line prints of a press that gave a result: the text of the one field it showed,
// or a "field: text" line for each of several, in the window's order.
std::string ResultText(const Tool& tool, const PressRecord& record);

// The result, error and steps of a press as its JSON line holds them: the text of the one field it
// showed, or an object of the fields in the window's order, or null without a result; the message
// or the error, or null; the steps, or an empty object without a result.
nlohmann::ordered_json ResultJson(const Tool& tool, const PressRecord& record);
nlohmann::ordered_json ErrorJson(const PressRecord& record);
nlohmann::ordered_json StepsJson(const PressRecord& record);

// The draws as the JSON line lists them: {"reseeded": bool, "value": number} each, in order.
nlohmann::ordered_json DrawsJson(const std::vector<RecordedDraw>& draws);

// A number for a JSON line: a single widened exactly to a double, and -0 written as 0, so that
// every reader gets the same value back.
double JsonNumber(double value);

// One JSON line of a press, with the same keys in the same order whatever happened:
//   format (kLineFormat), tool, index (from 1 within a run), inputs, seed (decimal text, or null
//   when the generator was the windows' own), session (null, or the roll's place in a session:
//   SessionLine.h), result, error, steps (ResultJson, ErrorJson, StepsJson), draws.
nlohmann::ordered_json ResultLine(const Tool& tool, std::uint64_t index,
                                  const nlohmann::ordered_json& inputs,
                                  const std::optional<std::uint64_t>& seed,
                                  const nlohmann::ordered_json& session, const PressRecord& record);

// A JSON value as one line of text; text that is not UTF-8 shows as U+FFFD.
std::string JsonText(const nlohmann::ordered_json& value);
