#pragma once

#include "shell/form/FormDescription.h"

// The nuclear calculator's window, "Nuclear Weapons": the yield and the range in two text
// fields, the blast location from the Location menu (BlastLocation), and the damage in
// labelOutput.
extern const FormDescription kNuclearForm;
