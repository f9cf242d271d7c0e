#pragma once

#include "shell/form/FormDescription.h"

// The generator window, "Rodazod": armour of the nine locations and the arm shield in the
// "Locations" frame, the weapons in "Weapons", three items, speed, the combat bonuses and the
// arm-shield answer in "Other Equipment". Every text field is an output of Calculate.
extern const FormDescription kRodazodForm;
