#pragma once

// The answers of the module's calls to the page. Each call the page makes (a press, a table, a
// check) answers with JSON text that the page's wrapper (web/page/src/wasm.ts) parses once:
//   {"value": V}                            the call ended well and gives V;
//   {"error": name, "message": words}       it ended with an error,
// name "OverflowError", "FloatError" or "Error", and words those the desktop shows for it
// (CurrentErrorMessage). The wrapper throws the error into the page as an Error of that name. The
// C++ error is caught and freed here, so that no exception ever leaves the module.

#include "shell/core/JsonWriter.h"

#include "shell/core/ErrorMessage.h"
#include "shell/core/FloatCheck.h"

#include <utility>

// The error's name for the page, from the words CurrentErrorMessage gave.
const char* ErrorName(const char* message);

// Runs call(value), which writes the call's value into its own writer, as the desktop shell's
// guard runs a handler: stale float flags cleared first. Adds "value" to the open reply object, or
// "error" and "message" when the call threw (what it wrote of its value is dropped). Gives whether
// the call ended well.
template <typename Call> bool Guarded(JsonWriter& reply, Call call) {
    JsonWriter value;
    const char* message = nullptr;
    ClearFloatFlags();
    try {
        call(value);
    } catch (...) {
        message = CurrentErrorMessage();
    }
    if (message != nullptr) {
        reply.Key("error").String(ErrorName(message)).Key("message").String(message);
        return false;
    }
    reply.Key("value").Raw(value.text());
    return true;
}

// Keeps the reply's text until the next call and gives it, NUL-terminated, for the page to read.
const char* Keep(JsonWriter reply);

// The whole answer of a call that adds nothing of its own: {"value": ...} or the error.
template <typename Call> const char* Reply(Call call) {
    JsonWriter reply;
    reply.BeginObject();
    Guarded(reply, call);
    reply.EndObject();
    return Keep(std::move(reply));
}
