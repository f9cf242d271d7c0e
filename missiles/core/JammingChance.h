#pragma once

#include "missiles/core/SelectionCodes.h"
#include "shell/core/Integer16.h"

// The chance that the target's jamming defeats one missile of the given type, as the single
// nearest the table's decimal: one row per code of kJammingCodes (None's is all 0), one column
// per code of kMissileCodes. A code outside either list reads its list's fallback: Karvsta
// Masters' row, Reflex's column (so NotChosen is jammed as a reflex missile).
float JammingChance(Int16 jammingType, Int16 missileType);
