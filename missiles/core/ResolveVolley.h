#pragma once

#include "missiles/core/SelectionCodes.h"
#include "shell/core/Integer16.h"
#include "shell/core/RandomSource.h"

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
