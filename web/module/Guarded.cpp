#include "web/module/Guarded.h"

#include "shell/core/MessageTexts.h"

#include <string>

const char* ErrorName(const char* message) {
    if (message == kOverflowMessage)
        return "OverflowError";
    if (message == kFloatMessage)
        return "FloatError";
    return "Error";
}

const char* Keep(JsonWriter reply) {
    // One reply at a time: the page reads each before it makes the next call.
    static std::string kept;
    kept = reply.text();
    return kept.c_str();
}
