#pragma once

#include "shell/core/Integer16.h"

// The random multiplier of a blast, 1 to 4, each with the chance 1/4, from one draw d in [0, 1):
// 1 below 0.25, 2 below 0.5, 3 below 0.75, else 4. Every comparison is strict, so a draw on a
// threshold takes the higher factor (0.25 gives 2, 0.5 gives 3, 0.75 gives 4). Never throws.
Int16 BlastFactor(float d) noexcept;
