#pragma once

#include "shell/core/Integer16.h"
#include "shell/core/RandomSource.h"

#include <string>
#include <string_view>

// What one press of Calculate leads to.
struct CalculateOutcome {
    enum class Kind {
        Damage,      // text is the damage for labelOutput
        RejectInput, // text is the message to show with the stop icon; labelOutput stays
    };
    Kind kind;
    std::string text;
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
