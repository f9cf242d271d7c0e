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
// Format 3 chains them (SessionFormat.h, LineChain.h), each with the head it follows, and has a
// third kind, what the players see of a roll only the referee sees:
//   a roll:   as format 2's, with "session": {"commitment", "number", "head", "words",
//             "words_digest", "call", "hidden"}
//   words:    {"format": 3, "words", "session": {"commitment", "number", "head", "words"}}
//   hidden:   {"format": 3, "hidden": the digest of the roll's full line, "session":
//             {"commitment", "number", "head", "call"}}
// where head is the digest of the line before, call the player's call as they wrote it
// (LineChain.h) or null, and hidden true on the full line of a roll only the referee saw.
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

// The format of a line outside any session, and of the lines of a format-2 session.
inline constexpr int kLineFormat = 2;
// The format of the sessions this referee starts.
inline constexpr int kSessionFormat = 3;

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
                     std::string_view session, const PressRecord& record, int format = kLineFormat);
// The same line on its own.
std::string ResultLine(const Tool& tool, std::uint64_t index, std::string_view inputs,
                       const std::optional<std::uint64_t>& seed, std::string_view session,
                       const PressRecord& record, int format = kLineFormat);

// A JSON value as one line of text; text that is not UTF-8 shows as U+FFFD.
std::string JsonText(const nlohmann::ordered_json& value);

// The "session" of a roll made in a session of this referee.
nlohmann::ordered_json RollSession(const std::string& commitment, std::uint64_t number,
                                   std::uint64_t words, const Digest& wordsDigest,
                                   const std::optional<std::string>& call);

// A line of the players' words, the count-th given, at number in the session.
nlohmann::ordered_json WordsLine(const std::string& commitment, std::uint64_t number,
                                 std::uint64_t count, const std::string& words);

// The "session" of a roll made in a format-3 session.
nlohmann::ordered_json RollSessionV3(const std::string& commitment, std::uint64_t number,
                                     const Digest& head, std::uint64_t words,
                                     const Digest& wordsDigest,
                                     const std::optional<std::string>& call, bool hidden);

// A format-3 line of the players' words, the count-th given, at number, after head.
nlohmann::ordered_json WordsLineV3(const std::string& commitment, std::uint64_t number,
                                   const Digest& head, std::uint64_t count,
                                   const std::string& words);

// What the players see of a roll only the referee sees: its place, its call and the digest of
// its full line.
nlohmann::ordered_json HiddenLine(const std::string& commitment, std::uint64_t number,
                                  const Digest& head, const std::optional<std::string>& call,
                                  const Digest& full);
