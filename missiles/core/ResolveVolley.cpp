#include "missiles/core/ResolveVolley.h"

#include "missiles/core/JammingChance.h"
#include "shell/core/Rounding.h"
#include "shell/core/TextValue.h"

namespace {

// Counts the missiles of a volley of n whose own re-seeded draw lies strictly above the
// threshold. The 16-bit counter runs from 1 while not above n and steps once past the last
// missile, so a volley of 32767 overflows after its last draw.
Int16 CountAbove(Int16 n, float threshold, RandomSource& random) {
    Int16 count = 0;
    for (Int16 missile = 1; missile <= n; missile = Increment16(missile)) {
        random.Reseed();
        if (random.RandomUnit() > threshold)
            count = Increment16(count);
    }
    return count;
}

} // namespace

Int16 ResolveVolley(std::string_view countText, Int16 attackMode, Int16 jammingType,
                    Int16 missileType, RandomSource& random) {
    Int16 volley = ToInteger16(TextValue(countText));
    if (attackMode == Attack::Random)
        volley = CountAbove(volley, 0.5f, random);
    if (jammingType == Jamming::None)
        return volley;
    return CountAbove(volley, JammingChance(jammingType, missileType), random);
}
