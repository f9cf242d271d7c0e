#pragma once

// RapidJSON as the session's lines are read with it. A broken expectation of RapidJSON's (a
// member asked for that is not there) raises std::logic_error rather than ending the process or,
// where assertions are compiled out, reading past a value.

#include <stdexcept>

#ifndef RAPIDJSON_ASSERT
#define RAPIDJSON_ASSERT(condition)                                                                \
    do {                                                                                           \
        if (!(condition))                                                                          \
            throw std::logic_error("RapidJSON expects " #condition);                               \
    } while (false)
#endif

#include <rapidjson/document.h>
#include <rapidjson/reader.h>

#include <cstddef>

namespace rapidjson::internal {

// RapidJSON 1.1.0 asks whether a stack has room by adding to its top, which is null before the
// stack first grows: undefined behaviour, which the sanitizers stop at. The same question for
// each stack the reading of a line uses, asked by subtracting two pointers, which is defined
// when both are null.
template <> template <> inline void Stack<CrtAllocator>::Reserve<char>(std::size_t count) {
    if (static_cast<std::size_t>(stackEnd_ - stackTop_) < sizeof(char) * count)
        Expand<char>(count);
}

template <> template <> inline void Stack<CrtAllocator>::Reserve<unsigned>(std::size_t count) {
    if (static_cast<std::size_t>(stackEnd_ - stackTop_) < sizeof(unsigned) * count)
        Expand<unsigned>(count);
}

template <> template <> inline void Stack<CrtAllocator>::Reserve<Value>(std::size_t count) {
    if (static_cast<std::size_t>(stackEnd_ - stackTop_) < sizeof(Value) * count)
        Expand<Value>(count);
}

} // namespace rapidjson::internal
