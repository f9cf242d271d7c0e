#pragma once

#include "shell/core/Integer16.h"
#include "shell/core/RandomSource.h"

#include <string>
#include <string_view>

// The values one press of Calculate worked with.
struct BlastBreakdown {
    float yield = 0; // kilotons, as read and rounded to a single
    float range = 0; // metres, likewise
    Int16 location = 0;
    Int16 factor = 0; // the random factor, 1 to 4, drawn on every press
    float damage = 0; // MDC; 0 when the press rejected its input
};

// What one press of Calculate leads to.
struct CalculateOutcome {
    enum class Kind {
        Damage,      // text is the damage for labelOutput
        RejectInput, // text is the message to show with the stop icon; labelOutput stays
    };
    Kind kind;
    std::string text;
    BlastBreakdown breakdown;
};

inline constexpr std::string_view kRangeMissingMessage = "You must enter a range";
inline constexpr std::string_view kYieldMissingMessage = "You must enter a yield";

// The Calculate action of the nuclear calculator, apart from its window.
//
// Reads the yield and the range as the leading numbers of their texts, each rounded to a single,
// then re-seeds once and draws once for BlastFactor: the draw is made on every press, before the
// inputs are judged. A range of 0 (an empty or wordy text, "0", or a number too small for a
// single) is rejected with kRangeMissingMessage, before a yield of 0 is rejected with
// kYieldMissingMessage. Otherwise the damage of DamageAtRange for blastLocation, as SingleText.
//
// Raises FloatError, before any draw, for a yield or range beyond the single range (about
// 3.4E+38 in magnitude), and whatever DamageAtRange raises.
CalculateOutcome PressCalculate(std::string_view yieldText, std::string_view rangeText,
                                Int16 blastLocation, RandomSource& random);

// A damage in plain words, one line each: the yield, the range, the location, the factor and
// the damage, e.g.
//   Yield: 1 kt
//   Range: 100 m
//   Location: atmosphere
//   Random factor: 3
//   Damage: 26 MDC
std::string ExplainBlast(const BlastBreakdown& blast);
