#pragma once

// The words (MessageTexts.h) for the error being handled: kOverflowMessage for an OverflowError,
// kFloatMessage for a FloatError, kUnexpectedMessage for anything else. Call it only inside a
// catch block; it neither throws nor ends the handling.
const char* CurrentErrorMessage() noexcept;
