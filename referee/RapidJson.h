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
