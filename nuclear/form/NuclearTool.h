#pragma once

#include "shell/form/Tool.h"

// The nuclear calculator as every front end knows it: the yield and the range of its text fields
// and the blast location, and its press (PressNuclear).
extern const Tool kNuclearTool;
