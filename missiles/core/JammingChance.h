#pragma once

#include "shell/core/Integer16.h"

// The chance that the target's jamming defeats one missile of the given type, as the single
// nearest the table's decimal. Missile types 1 to 3 have a column each; every other type code
// (reflex, none chosen yet, or anything else) uses the fourth. Jamming 0 is no jamming (0);
// every code beyond 1 to 5 reads the last row.
float JammingChance(Int16 jammingType, Int16 missileType);
