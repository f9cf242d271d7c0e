#pragma once

#include "shell/core/PressInputs.h"
#include "shell/core/PressRecord.h"
#include "shell/core/RandomSource.h"

// One press of the generator's Calculate: a new variant (RollVariant, which reads no input) in the
// record's fields, and its sentence for a screen reader (VariantSummary). An error ends the press
// where it arises and leaves what was written.
void PressRodazod(const PressInputs& inputs, RandomSource& random, PressRecord& record);
