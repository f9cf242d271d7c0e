#pragma once

#include <string>
#include <string_view>

// TextValue and SingleText as they were built on the standard library's std::from_chars and
// std::to_chars, kept here only as the yardstick for the fast_float and {fmt} versions: the
// standard functions round exactly, so any text on which the two disagree is a fault. The
// contracts are those of shell/core/TextValue.h and shell/core/NumberText.h.
namespace charconv {

double TextValue(std::string_view text) noexcept;
std::string SingleText(float x);

} // namespace charconv
