#pragma once

#include <string>

// A table of cases run through the calculation cores with fixed draws: number texts, volleys,
// nuclear presses and damages, and Rodazod presses, one line per case with its inputs and its
// result or the error it raised. The desktop build and the WebAssembly build each write it; the
// two texts must be equal byte for byte, which shows that the page computes what the programs
// compute for the same draws.
//
// Every case draws from SystemRandom::Reproducible with a fixed seed, so the draws and re-seeds
// are the same in both builds.
std::string CaseTable();
