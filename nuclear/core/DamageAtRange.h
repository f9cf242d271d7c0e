#pragma once

#include "shell/core/Integer16.h"

// The damage in MDC that a warhead of the given yield (kilotons) deals at the given range
// (metres), scaled by factor (1 to 4):
//   in space (location Location::Space):  floor(Y * 10000 * F * 10 / R^2)
//   in an atmosphere (any other code):  floor(Y * 10000 * F * 10 * e^(-R / 750) / R^2)
// Everything up to the floor is carried in double precision; only the whole result is rounded
// to a single, so damages above 2^24 come out as the nearest single. Negative yields and ranges
// are taken as they are: a negative yield gives a negative damage, a negative range in an
// atmosphere strengthens the blast.
//
// The caller rejects a zero range; one that gets through raises FloatError (division by zero).
// Raises FloatError as well for a yield or range that is not finite, when e^(-R / 750) leaves
// the double range, and when the damage lies beyond the single range.
float DamageAtRange(float yield, float range, Int16 factor, Int16 location);
