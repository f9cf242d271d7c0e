#pragma once

#include "missiles/core/SelectionCodes.h"
#include "shell/core/Integer16.h"

// The chance that the target's jamming defeats one missile of the given type, as the single
// nearest the table's decimal. Missile types ShortRange to LongRange have a column each; every
// other type code (Reflex, NotChosen, or anything else) uses the fourth. Jamming::None gives 0;
// every code beyond HalvorStandard to VorrakaiAdvanced reads the last row, KarvstaMasters'.
float JammingChance(Int16 jammingType, Int16 missileType);
