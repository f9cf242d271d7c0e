#pragma once

#include "shell/form/Tool.h"

// The missile calculator as every front end knows it: the count of its text field and its three
// selection codes, and its press (PressMissiles).
extern const Tool kMissilesTool;
