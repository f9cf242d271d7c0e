#pragma once

// One press or check of the page, run as the desktop shell's guard runs a handler: stale float
// flags cleared first, and any error turned into a JavaScript exception once the C++ one has
// been handled and freed. The exception is an Error named "OverflowError", "FloatError" or
// "Error", with the words the desktop shows for it (CurrentErrorMessage) as its message.

#include "shell/core/ErrorMessage.h"
#include "shell/core/FloatCheck.h"
#include "shell/core/MessageTexts.h"

#include <exception>

// Throws a JavaScript Error with that name and message into the page; never returns.
[[noreturn]] void ThrowToPage(const char* name, const char* message);

template <typename Press> auto Guarded(Press press) -> decltype(press()) {
    const char* name = "Error";
    const char* message = nullptr;
    ClearFloatFlags();
    try {
        return press();
    } catch (...) {
        message = CurrentErrorMessage();
        if (message == kOverflowMessage)
            name = "OverflowError";
        else if (message == kFloatMessage)
            name = "FloatError";
    }
    ThrowToPage(name, message);
}
