/*
 * Maps one draw in [0, 1) to a factor through three strict thresholds.
 */
#include "nuclear/core/BlastFactor.h"

Int16 BlastFactor(float d) noexcept {
    if (d < 0.25f)
        return 1;
    if (d < 0.5f)
        return 2;
    if (d < 0.75f)
        return 3;
    return 4;
}
