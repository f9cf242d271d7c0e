#pragma once

#include "shell/core/PressInputs.h"
#include "shell/core/PressRecord.h"
#include "shell/form/Tool.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A press in one plain line for a group's chat, the same from every edition:
//   Jamming #7 · 12, Random, Meridian Cross, Medium Range → Number of Hits 5 · dice 0.41 0.87 …
// the window's title, the press's number in its log (left out when there is none) and the mark
// that follows it (a session's, SessionChat.h; none when empty), each input as ShownInputs gives
// it, the result as a screen reader is told it (Announcement), or the message or error instead, and
// every draw as ShownDraw gives it ("no dice" when there were none).
std::string ChatLine(const Tool& tool, const PressInputs& inputs, const PressRecord& record,
                     std::optional<std::uint64_t> number, std::string_view mark = {});

// Each input as the window shows it, in the tool's order: a text as typed, a code by the caption
// of the entry that chooses it. A code no entry chooses reads as not chosen, with the caption of
// the one whose rules it follows: "no missile type chosen (counted as Reflex)" for a fresh
// window's, "missile type 9 (counted as Reflex)" for another.
std::vector<std::string> ShownInputs(const Tool& tool, const PressInputs& inputs);

// A draw in [0, 1) to two decimals, cut rather than rounded ("0.99" for 0.9958), and to the
// first digit that is not 0 when it lies below 0.01 ("0.0004").
std::string ShownDraw(float value);

// A code's caption as the window shows it: without the "&" that marks its access key.
std::string ShownCaption(const char* caption);
