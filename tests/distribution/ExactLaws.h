#pragma once

#include "tests/distribution/ChiSquare.h"

#include <functional>
#include <string>
#include <vector>

// Exact laws of the program's draws. SystemRandom hands out the multiples k / 2^24 for
// k = 0 .. 2^24 - 1, each equally likely; every chance below counts those draws.

// The chance that a draw lies strictly below threshold (0 <= threshold <= 1).
double ChanceBelow(float threshold);

// The chance that a draw lies strictly above threshold (0 <= threshold < 1).
double ChanceAbove(float threshold);

// The chance of each face of a die of n faces (element 0 is face 1): a face is decided by where
// the single product draw * n falls between the thresholds 1 .. n - 1. For n = 6 the grid of
// 2^24 draws cannot split evenly, so the faces differ from 1/6 in the eighth decimal.
std::vector<double> DieFaces(int faces);

// The law of text(face) for one die of the given faces.
Law OneDieLaw(int faces, const std::function<std::string(int face)>& text);

// The law of text(first, second) for two six-sided dice.
Law TwoDiceLaw(const std::function<std::string(int first, int second)>& text);

// The law of the number of successes in n independent trials of the given chance, "0" .. "n".
Law BinomialLaw(int trials, double chance);

// The joint law of the equipment of the first `slots` slots (1 to 3) of one press, as the
// items' names joined by " | ": each slot rolls two dice until the roll differs from the rolls
// of the earlier slots, so it follows the two-dice chances of the rolls left, scaled up to 1.
Law EquipmentLaw(int slots);

// The outcome text EquipmentLaw uses for the given items.
std::string JoinItems(const std::vector<std::string>& items);
