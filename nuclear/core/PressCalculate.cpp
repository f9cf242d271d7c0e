#include "nuclear/core/PressCalculate.h"

#include "nuclear/core/BlastFactor.h"
#include "nuclear/core/CheckedSingle.h"
#include "nuclear/core/DamageAtRange.h"
#include "shell/core/NumberText.h"
#include "shell/core/TextValue.h"

CalculateOutcome PressCalculate(std::string_view yieldText, std::string_view rangeText,
                                Int16 blastLocation, RandomSource& random) {
    const float yield = CheckedSingle(TextValue(yieldText));
    const float range = CheckedSingle(TextValue(rangeText));

    random.Reseed();
    const Int16 factor = BlastFactor(random.RandomUnit());

    if (range == 0.0f)
        return {CalculateOutcome::Kind::RejectInput, std::string(kRangeMissingMessage)};
    if (yield == 0.0f)
        return {CalculateOutcome::Kind::RejectInput, std::string(kYieldMissingMessage)};

    const float damage = DamageAtRange(yield, range, factor, blastLocation);
    return {CalculateOutcome::Kind::Damage, SingleText(damage)};
}
