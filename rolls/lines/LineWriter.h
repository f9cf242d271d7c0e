#pragma once

// A press's record (shell/core/PressRecord.h) as referee gives it, the same for every tool: the
// text of its result, and its JSON line. Writing a line needs its own tool alone; reading one
// back, with any tool, is LineReader.h's.
//
// Format 2 has two kinds of line, each numbered in the session's one sequence:
//   a roll:  {"format": 2, "tool", "index", "inputs", "seed", "session": {"commitment",
//            "number", "words", "words_digest", "caller_words"}, "result", "error", "steps",
//            "draws"}
//   words:   {"format": 2, "words": the players' words, "session": {"commitment", "number",
//            "words"}}
// where session.words counts the players' words given up to the line (a line of words counts
// itself), words_digest is their chained digest (SessionFormat.h) and caller_words the words the
// player who called for the roll gave with it, or null.
// Format 1 (earlier versions) has only rolls, without "format", with "session": {"commitment",
// "players", "roll"}.

#include "rolls/lines/JsonDigits.h"
#include "rolls/lines/SessionFormat.h"
#include "shell/core/JsonWriter.h"
#include "shell/core/PressInputs.h"
#include "shell/core/PressRecord.h"
#include "shell/form/Tool.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The format of the lines this referee writes.
inline constexpr int kLineFormat = 2;

// The inputs as a JSON line holds them, by name in the tool's order: {"count":"12","attack":2}.
std::string InputsJson(const PressInputs& inputs);

// What the command line prints of a press that gave a result: the text of the one field it showed,
// or a "field: text" line for each of several, in the window's order.
std::string ResultText(const Tool& tool, const PressRecord& record);

// The result, error and steps of a press as its JSON line holds them, for the check of a line: the
// text of the one field it showed, or an object of the fields in the window's order, or null
// without a result; the message or the error, or null; the steps, or an empty object without a
// result. ResultLine writes the same values without building them.
nlohmann::ordered_json ResultJson(const Tool& tool, const PressRecord& record);
nlohmann::ordered_json ErrorJson(const PressRecord& record);
nlohmann::ordered_json StepsJson(const PressRecord& record);

// The draws as the JSON line lists them: {"reseeded": bool, "value": number} each, in order.
nlohmann::ordered_json DrawsJson(const std::vector<RecordedDraw>& draws);

// One JSON line of a press, with the same keys in the same order whatever happened:
//   format (kLineFormat), tool, index (from 1 within a run), inputs (InputsJson's text), seed
//   (decimal text, or null when the generator was the windows' own), session (the JSON text of
//   the roll's place in a session, RollSession below, or "null"), result, error, steps (as
//   ResultJson, ErrorJson and StepsJson have them), draws.
// Written straight into out, after what it holds: a run of lines reuses one writer's room. Numbers
// are written as nlohmann::json writes them, so the lines stay byte for byte what they were.
void WriteResultLine(JsonWriter& out, const Tool& tool, std::uint64_t index,
                     std::string_view inputs, const std::optional<std::uint64_t>& seed,
                     std::string_view session, const PressRecord& record);
// The same line on its own.
std::string ResultLine(const Tool& tool, std::uint64_t index, std::string_view inputs,
                       const std::optional<std::uint64_t>& seed, std::string_view session,
                       const PressRecord& record);

// A JSON value as one line of text; text that is not UTF-8 shows as U+FFFD.
std::string JsonText(const nlohmann::ordered_json& value);

// The "session" of a roll made in a session of this referee.
nlohmann::ordered_json RollSession(const std::string& commitment, std::uint64_t number,
                                   std::uint64_t words, const Digest& wordsDigest,
                                   const std::optional<std::string>& call);

// A line of the players' words, the count-th given, at number in the session.
nlohmann::ordered_json WordsLine(const std::string& commitment, std::uint64_t number,
                                 std::uint64_t count, const std::string& words);
