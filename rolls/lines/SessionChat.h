#pragma once

// The chat lines of a session's entries in a roll log, the same from the windows and the page. A
// player finds the line to check by its mark: the first 8 hexadecimal digits of the session's
// commitment, which each of its lines holds whole, and the line's number in the session, by which
// verify names it.
//   Jamming #5 · session 3f9a61c2, number 2 · 12, Random, … → Number of Hits 5 · dice 0.41 …
//   Players' words #6 · session 3f9a61c2, number 3 · "Ben: coolant"
//   Hidden roll #7 · session 3f9a61c2, number 4 · the referee rolled · called: "@3:…"
// A chained session's chat line of a roll then ends with the head after it (HeadText), which the
// caller adds once it has the line's digest.

#include "shell/core/PressInputs.h"
#include "shell/core/PressRecord.h"
#include "shell/form/Tool.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// "session 3f9a61c2, number 2": commitment in hexadecimal, as a session's lines hold it.
std::string SessionMark(std::string_view commitment, std::uint64_t number);

// Where a session's line stands: its session's commitment and its number, as the line holds them
// (every format's line does, a hidden roll's players' line too); nothing for a line that is not
// JSON or holds no such place.
struct SessionPlace {
    std::string commitment;
    std::uint64_t number = 0;
};
std::optional<SessionPlace> SessionPlaceOf(std::string_view line);

// What a session's roll is to its chat line.
struct ChatRoll {
    std::string_view commitment;
    std::uint64_t number = 0;        // in the session
    std::optional<std::string> call; // the call it answered, as its caller wrote it
    bool hidden = false;             // a roll only the referee sees: its press is not told
};

// A session roll's chat line, numbered logNumber in its log.
std::string SessionRollChat(const Tool& tool, const PressInputs& inputs, const PressRecord& record,
                            std::uint64_t logNumber, const ChatRoll& roll);

// The chat line of a session's words, numbered logNumber in its log.
std::string SessionWordsChat(std::string_view words, std::uint64_t logNumber,
                             std::string_view commitment, std::uint64_t number);
