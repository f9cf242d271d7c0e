#pragma once

#include "shell/form/Tool.h"

// The Rodazod generator as every front end knows it: no inputs, and its press (PressRodazod).
extern const Tool kRodazodTool;
