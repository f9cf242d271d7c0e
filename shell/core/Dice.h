#pragma once

#include "shell/core/Integer16.h"
#include "shell/core/RandomSource.h"

// A die of n faces from exactly one draw u, with no Reseed: s = u * n rounded to a single, and
// the face is 1 plus the number of the thresholds 1, 2, ..., n - 1 that s reaches (s >= k), so a
// product exactly on a threshold belongs to the higher face. Gives 1 to n for n >= 1, and 1 for
// any smaller n. Raises FloatError if the scaling signals one (it cannot for a draw below 1).
Int16 RollDie(Int16 n, RandomSource& random);

// Two six-sided dice from the next two draws, with no Reseed between them: 2 to 12. The sum is
// 16-bit arithmetic, which cannot overflow here.
Int16 RollTwoDice(RandomSource& random);
