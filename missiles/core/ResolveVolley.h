#pragma once

#include "missiles/core/SelectionCodes.h"
#include "shell/core/Integer16.h"
#include "shell/core/RandomSource.h"

#include <string>
#include <string_view>

// How many missiles of a volley hit.
//
// The volley size is ToInteger16(TextValue(countText)). Under Random attack each missile first
// stays in the volley only when its draw lies strictly above 0.5. Then, unless jammingType is
// Jamming::None, each remaining missile hits when its draw lies strictly above
// JammingChance(jammingType, missileType). Every draw follows its own Reseed. Without jamming the
// result is the volley size left after the attack, a negative one included; with jamming it is the
// number of hits.
//
// Raises OverflowError for a size beyond -32768..32767 before any draw, and for a volley of
// 32767 whenever a loop runs, after all its draws, when the loop counter steps past 32767.
Int16 ResolveVolley(std::string_view countText, Int16 attackMode, Int16 jammingType,
                    Int16 missileType, RandomSource& random);

// How a volley came to its result, step by step.
struct VolleyBreakdown {
    Int16 size = 0; // the volley size read from the count text
    bool randomAttack = false;
    Int16 reachedTarget = 0; // what the random attack left (0 for a size of 0 or below); without
                             // it, the size itself
    bool jammed = false;
    float jammingChance = 0; // the table's chance that the jamming defeats a missile; 0 unjammed
    Int16 hits = 0;          // the result, as ResolveVolley gives it
};

// ResolveVolley, keeping its steps: the same draws, the same re-seeds and the same errors.
VolleyBreakdown BreakDownVolley(std::string_view countText, Int16 attackMode, Int16 jammingType,
                                Int16 missileType, RandomSource& random);

// The steps in plain words, one line each: the volley, the attack, the jamming and the hits, e.g.
//   Missiles fired: 12
//   Random attack: 7 of 12 came through        (or "Normal attack: all came through")
//   Jamming: 25% chance to defeat each missile  (or "Jamming: none")
//   Hits: 5
std::string ExplainVolley(const VolleyBreakdown& volley);
