#pragma once

// The numbers of a JSON line, written as nlohmann::json writes them, so that the lines stay byte
// for byte what they were when nlohmann::json wrote them whole.

#include <cstddef>

// A number for a JSON line: a single widened exactly to a double, and -0 written as 0, so that
// every reader gets the same value back.
double JsonNumber(double value);

// The digits of a finite number of a line (JsonNumber's), as nlohmann::json writes a double: the
// shortest that read back as it (Grisu2's), ".0" when whole, an exponent below 1e-4. Written at
// to, with room for kNumberRoom characters; gives their end.
inline constexpr std::size_t kNumberRoom = 32;
char* WriteNumber(char* to, double x);

// The same digits for a draw, found faster for the generator's draws (k / 2^24): a line holds as
// many of them as its press made, and they are most of a long line.
char* WriteDrawNumber(char* to, float draw);
