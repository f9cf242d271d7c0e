#include "web/module/Guarded.h"

#include "shell/core/MessageTexts.h"

#include <string>
#include <utility>

const char* ErrorName(const char* message) {
    if (message == kOverflowMessage)
        return "OverflowError";
    if (message == kFloatMessage)
        return "FloatError";
    return "Error";
}

const char* Keep(JsonWriter reply) {
    // One reply at a time: the page reads each before it makes the next call.
    static JsonWriter kept;
    kept = std::move(reply);
    return kept.text().c_str();
}
