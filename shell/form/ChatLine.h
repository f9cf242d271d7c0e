#pragma once

#include "shell/core/PressInputs.h"
#include "shell/core/PressRecord.h"
#include "shell/form/Tool.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A press in one plain line for a group's chat, the same from every edition:
//   Jamming #7 · 12, Random, Meridian Cross, Medium Range → Number of Hits 5 · dice 0.41 0.87 …
// the window's title, the press's number in its log (left out when there is none), each input as
// the window shows it (a text as typed, a code by the caption of the entry that chooses it, or
// of the one whose rules it follows),
// the result as a screen reader is told it (Announcement), or the message or error instead, and
// every draw to two decimals ("no dice" when there were none).
std::string ChatLine(const Tool& tool, const PressInputs& inputs, const PressRecord& record,
                     std::optional<std::uint64_t> number);

// Each input as the window shows it, in the tool's order: a text as typed, a code by the caption
// of the entry that chooses it, or of the one whose rules it follows.
std::vector<std::string> ShownInputs(const Tool& tool, const PressInputs& inputs);

// A code's caption as the window shows it: without the "&" that marks its access key.
std::string ShownCaption(const char* caption);
