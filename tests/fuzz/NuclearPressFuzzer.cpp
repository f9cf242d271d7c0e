// One press of the nuclear calculator's Calculate: PressCalculate with any typed texts.
//
// Input: the location code (16 bits), the yield text and the range text (each up to 255 bytes,
// its length first), then the draw (see FuzzRandom). Properties:
// - a yield or range beyond the single range raises FloatError before any draw;
// - otherwise exactly one Reseed and one draw, then: a zero range gives the range message, else
//   a zero yield the yield message; else a damage text that reads back as a finite whole
//   number and has no infinity or NaN in it, or FloatError where DamageAtRange itself raises it
//   for those numbers (no error left over from reading the texts).

#include "nuclear/core/BlastFactor.h"
#include "nuclear/core/DamageAtRange.h"
#include "nuclear/core/PressCalculate.h"
#include "shell/core/ArithmeticErrors.h"
#include "shell/core/FloatCheck.h"
#include "shell/core/TextValue.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/FuzzRandom.h"
#include "tests/fuzz/Require.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

std::string Describe(std::string_view yieldText, std::string_view rangeText, Int16 location) {
    return "yield \"" + std::string(yieldText) + "\" range \"" + std::string(rangeText) +
           "\" location " + std::to_string(location);
}

void CheckDamageText(const std::string& text, const std::string& what) {
    Require(text.find_first_not_of("0123456789.E+-") == std::string::npos,
            "the damage is shown as a number", what + " shows \"" + text + "\"");
    const double shown = TextValue(text);
    Require(std::isfinite(shown) && shown == std::floor(shown), "the damage is whole",
            what + " shows \"" + text + "\"");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const Int16 location = input.Integer16();
    const std::string_view yieldText = input.ShortText();
    const std::string_view rangeText = input.ShortText();
    const auto drawBytes = input.Remaining();
    FuzzRandom random(drawBytes);
    const std::string what = Describe(yieldText, rangeText, location);

    ClearFloatFlags(); // as the handler guard does before every action
    std::optional<CalculateOutcome> outcome;
    try {
        outcome = PressCalculate(yieldText, rangeText, location, random);
    } catch (const FloatError&) {
    }

    const auto yield = static_cast<float>(TextValue(yieldText));
    const auto range = static_cast<float>(TextValue(rangeText));
    if (!std::isfinite(yield) || !std::isfinite(range)) {
        Require(!outcome && random.calls().empty(),
                "a number beyond the single range fails before the draw", what);
        return 0;
    }
    Require(random.calls() == "RD", "one re-seeded draw on every press",
            what + " calls " + random.calls());
    if (range == 0) {
        Require(outcome && outcome->kind == CalculateOutcome::Kind::RejectInput &&
                    outcome->text == kRangeMissingMessage,
                "a zero range asks for a range", what);
    } else if (yield == 0) {
        Require(outcome && outcome->kind == CalculateOutcome::Kind::RejectInput &&
                    outcome->text == kYieldMissingMessage,
                "a zero yield asks for a yield", what);
    } else if (outcome) {
        Require(outcome->kind == CalculateOutcome::Kind::Damage, "valid inputs give a damage",
                what);
        CheckDamageText(outcome->text, what);
    } else {
        FuzzRandom again(drawBytes);
        const Int16 factor = BlastFactor(again.RandomUnit());
        ClearFloatFlags();
        bool raises = false;
        try {
            DamageAtRange(yield, range, factor, location);
        } catch (const FloatError&) {
            raises = true;
        }
        Require(raises, "FloatError only where the damage itself raises it", what);
    }
    return 0;
}
