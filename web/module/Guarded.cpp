#include "web/module/Guarded.h"

#include <emscripten/emscripten.h>

// clang-format off
EM_JS(void, throw_to_page, (const char* name, const char* message), {
    const error = new Error(UTF8ToString(message));
    error.name = UTF8ToString(name);
    throw error;
});
// clang-format on

void ThrowToPage(const char* name, const char* message) {
    throw_to_page(name, message);
    std::terminate(); // not reached: throw_to_page always throws
}
