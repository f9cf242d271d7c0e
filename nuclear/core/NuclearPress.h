#pragma once

#include "shell/core/PressInputs.h"
#include "shell/core/PressRecord.h"
#include "shell/core/RandomSource.h"

// One press of the nuclear calculator's Calculate (PressCalculate) on the texts "yield" and
// "range" and the code "location": the damage shown in labelOutput, how it came about in its
// tooltip (ExplainBlast), and its steps: yield, range, location, factor and damage; or the message
// that turns the input down. Raises what PressCalculate raises, before it writes anything.
void PressNuclear(const PressInputs& inputs, RandomSource& random, PressRecord& record);
