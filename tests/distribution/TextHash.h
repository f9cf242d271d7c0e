#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

// Hashes std::string and std::string_view alike, so that a table keyed by text can be searched
// with a view without building a string.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>{}(text);
    }
};
