#pragma once

#include "shell/core/Integer16.h"

#include <string_view>

// The item of other equipment for a two-dice roll: 2 is "Combat Computer" ... 11 "Tactical Life
// Support"; 12, and any value outside 2 to 11, gives "Laser Targeting".
std::string_view EquipmentForRoll(Int16 roll);
