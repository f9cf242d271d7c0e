#pragma once

// What the user is told when an action ends with an error, in a window's stop message box or on
// the command line's standard error: one wording for both.

// An OverflowError: a whole number left the signed 16-bit range.
inline constexpr char kOverflowMessage[] = "A number is too large for this calculation.";
// A FloatError: a real calculation gave no valid number.
inline constexpr char kFloatMessage[] =
    "A calculation gave a result that is not a valid number (for example, one too large to hold).";
// Anything else that ends an action, such as running out of memory.
inline constexpr char kUnexpectedMessage[] =
    "The action could not be finished because of an unexpected error.";
