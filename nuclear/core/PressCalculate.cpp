/*
 * Turns the yield and range texts into singles, draws the random factor, and rejects a zero range
 * or yield. Otherwise it computes the damage, returning it as text together with the whole
 * BlastBreakdown that ExplainBlast later spells out.
 */
#include "nuclear/core/PressCalculate.h"

#include "nuclear/core/BlastFactor.h"
#include "nuclear/core/BlastLocation.h"
#include "nuclear/core/CheckedSingle.h"
#include "nuclear/core/DamageAtRange.h"
#include "shell/core/NumberText.h"
#include "shell/core/TextValue.h"

CalculateOutcome PressCalculate(std::string_view yieldText, std::string_view rangeText,
                                Int16 blastLocation, RandomSource& random) {
    BlastBreakdown blast;
    blast.yield = CheckedSingle(TextValue(yieldText));
    blast.range = CheckedSingle(TextValue(rangeText));
    blast.location = blastLocation;

    // Reseeding and drawing come before the zero checks, so even a rejected press uses up one
    // draw.
    random.Reseed();
    blast.factor = BlastFactor(random.RandomUnit());

    // The range is tested first: with both at zero, the range message is the one returned.
    if (blast.range == 0.0f)
        return {CalculateOutcome::Kind::RejectInput, std::string(kRangeMissingMessage), blast};
    if (blast.yield == 0.0f)
        return {CalculateOutcome::Kind::RejectInput, std::string(kYieldMissingMessage), blast};

    blast.damage = DamageAtRange(blast.yield, blast.range, blast.factor, blast.location);
    return {CalculateOutcome::Kind::Damage, SingleText(blast.damage), blast};
}

// The location's name is found through kLocationCodes' rules for the code; the factor is written
// as an integer and the other values through SingleText.
std::string ExplainBlast(const BlastBreakdown& blast) {
    return "Yield: " + SingleText(blast.yield) + " kt\n" + //
           "Range: " + SingleText(blast.range) + " m\n" +  //
           "Location: " + kLocationCodes.At(kLocationCodes.RulesOf(blast.location)).commandName +
           "\n" + "Random factor: " + IntegerText(blast.factor) + "\n" + //
           "Damage: " + SingleText(blast.damage) + " MDC";
}
