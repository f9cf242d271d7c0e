#pragma once

// The words of the message boxes, shared by the windows, the command line and the web page: one
// wording everywhere.

// The title of every message box.
inline constexpr char kMessageTitle[] = "Project1";

// The text of the About box, the same in every program that has an About entry: a line about
// the tools, then the paragraph of each tool of the registry that has one (<tool>/about.txt), in
// the registry's order. Made at configure time by cmake/ToolRegistry.cmake, so that a window
// that links its own tool alone still tells of them all.
extern const char kAboutText[];

// What the user is told when an action ends with an error, in a window's stop message box or on
// the command line's standard error.

// An OverflowError: a whole number left the signed 16-bit range.
inline constexpr char kOverflowMessage[] = "A number is too large for this calculation.";
// A FloatError: a real calculation gave no valid number.
inline constexpr char kFloatMessage[] =
    "A calculation gave a result that is not a valid number (for example, one too large to hold).";
// Anything else that ends an action, such as running out of memory.
inline constexpr char kUnexpectedMessage[] =
    "The action could not be finished because of an unexpected error.";
