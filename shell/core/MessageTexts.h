#pragma once

// The words of the message boxes, shared by the windows, the command line and the web page: one
// wording everywhere.

// The title of every message box.
inline constexpr char kMessageTitle[] = "Project1";

// The text of the About box, the same in every program that has an About entry.
inline constexpr char kAboutText[] =
    "Referee tools for battles of giant robots.\n\n"
    "Jamming, the missile hit calculator: type the number of missiles fired, choose the missile "
    "type, the attack mode and the jamming that the target carries, and press Calculate to see "
    "how many missiles hit.\n\n"
    "Rodazod, the variant generator: press Calculate to roll up a random variant of the Rodazod "
    "mecha, with its armour, weapons, equipment, speed, combat bonuses and arm shield.";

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
