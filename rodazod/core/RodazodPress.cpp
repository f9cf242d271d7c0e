/*
 * Runs one press: it rolls the variant into the record, then builds the announcement from the
 * record's last texts, ignoring inputs.
 */
#include "rodazod/core/RodazodPress.h"

#include "rodazod/core/RollVariant.h"
#include "rodazod/core/VariantSummary.h"

void PressRodazod(const PressInputs&, RandomSource& random, PressRecord& record) {
    RollVariant(random, record);
    record.announcement =
        VariantSummary([&record](std::string_view field) { return record.LastText(field); });
}
