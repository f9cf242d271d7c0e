#pragma once

#include "shell/form/FormDescription.h"

// The missile calculator's window, "Jamming": the volley size in txtInput, the missile type from
// four option buttons (MissileType), the attack mode and the target's jamming from two menus
// (AttackMode, JammingType), and the number of hits in Output.
extern const FormDescription kMissilesForm;
