#pragma once

#include "shell/core/PressInputs.h"
#include "shell/core/PressRecord.h"
#include "shell/core/RandomSource.h"

// One press of the missile calculator's Calculate: the volley of the text "count" under the codes
// "attack", "jamming" and "type" (BreakDownVolley, with its draws and re-seeds), its hits shown in
// Output (IntegerText), how they came about in Output's tooltip (ExplainVolley), and its steps:
// fired, random_attack, came_through, jammed, jamming_chance and hits. Raises what
// BreakDownVolley raises, before it writes anything.
void PressMissiles(const PressInputs& inputs, RandomSource& random, PressRecord& record);
