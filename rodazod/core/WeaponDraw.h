#pragma once

#include "shell/core/Integer16.h"
#include "shell/core/RandomSource.h"

#include <string>

// Draws one weapon: one Reseed, then a two-dice roll looked up in the weapon table. Sets output
// to the weapon's name and lowers number, the caller's budget of weapon slots, by its cost (1 or
// 2). The budget is not checked: a cost-2 weapon drawn with one slot left still comes out and
// leaves the budget at -1. Earlier draws are not looked at, so a weapon can come up again.
// Raises OverflowError only if the budget leaves the 16-bit range.
void choose(Int16& number, std::string& output, RandomSource& random);
