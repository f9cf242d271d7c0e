#include "missiles/core/ResolveVolley.h"

#include "missiles/core/JammingChance.h"
#include "shell/core/NumberText.h"
#include "shell/core/Rounding.h"
#include "shell/core/TextValue.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

namespace {

// Counts the missiles of a volley of n whose own re-seeded draw lies strictly above the
// threshold. The 16-bit counter runs from 1 while not above n and steps once past the last
// missile, so a volley of 32767 overflows after its last draw. The draws are asked for a run of
// missiles at a time, which lets the generator read its clock for the run in one go.
Int16 CountAbove(Int16 n, float threshold, RandomSource& random) {
    std::array<float, 64> draws;
    Int16 count = 0;
    Int16 missile = 1;
    while (missile <= n) {
        const auto run = std::span(draws).first(
            std::min<std::size_t>(draws.size(), static_cast<std::size_t>(n - missile) + 1));
        random.ReseedAndDraw(run);
        for (const float draw : run) {
            if (draw > threshold)
                count = Increment16(count);
            missile = Increment16(missile);
        }
    }
    return count;
}

} // namespace

VolleyBreakdown BreakDownVolley(std::string_view countText, Int16 attackMode, Int16 jammingType,
                                Int16 missileType, RandomSource& random) {
    VolleyBreakdown volley;
    volley.size = ToInteger16(TextValue(countText));
    volley.randomAttack = attackMode == Attack::Random;
    volley.reachedTarget =
        volley.randomAttack ? CountAbove(volley.size, 0.5f, random) : volley.size;
    volley.jammed = jammingType != Jamming::None;
    if (!volley.jammed) {
        volley.hits = volley.reachedTarget;
        return volley;
    }
    volley.jammingChance = JammingChance(jammingType, missileType);
    volley.hits = CountAbove(volley.reachedTarget, volley.jammingChance, random);
    return volley;
}

Int16 ResolveVolley(std::string_view countText, Int16 attackMode, Int16 jammingType,
                    Int16 missileType, RandomSource& random) {
    return BreakDownVolley(countText, attackMode, jammingType, missileType, random).hits;
}

std::string ExplainVolley(const VolleyBreakdown& volley) {
    std::string text = "Missiles fired: " + IntegerText(volley.size) + "\n";
    if (volley.randomAttack)
        text += "Random attack: " + IntegerText(volley.reachedTarget) + " of " +
                IntegerText(volley.size) + " came through\n";
    else
        text += "Normal attack: all came through\n";
    if (volley.jammed)
        // As a percentage rounded to a single, so that 0.35 shows as 35 and not as 34.99999.
        text += "Jamming: " + SingleText(static_cast<float>(double{volley.jammingChance} * 100.0)) +
                "% chance to defeat each missile\n";
    else
        text += "Jamming: none\n";
    text += "Hits: " + IntegerText(volley.hits);
    return text;
}
