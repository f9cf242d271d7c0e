#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

// Ends the run as a crash when a property of the code under test does not hold, so that the
// fuzzer keeps the input that broke it. what says which property, detail the values involved.
inline void Require(bool holds, std::string_view what, std::string_view detail = {}) {
    if (holds)
        return;
    std::fprintf(stderr, "property broken: %.*s\n  %.*s\n", static_cast<int>(what.size()),
                 what.data(), static_cast<int>(detail.size()), detail.data());
    std::abort();
}
