#pragma once

#include "shell/core/FieldSink.h"
#include "tests/distribution/TextHash.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

// The texts of the generator window's fields after one or more presses: the last text written
// into each field, as the window would show it.
class PressFields final : public FieldSink {
public:
    void SetText(std::string_view field, std::string_view text) override {
        const auto found = texts_.find(field);
        if (found == texts_.end())
            texts_.emplace(std::string(field), std::string(text));
        else
            found->second.assign(text);
    }

    // The field's text; empty for a field never written.
    const std::string& Text(std::string_view field) const {
        static const std::string kNever;
        const auto found = texts_.find(field);
        return found == texts_.end() ? kNever : found->second;
    }

    using Texts = std::unordered_map<std::string, std::string, TextHash, std::equal_to<>>;

    const Texts& texts() const { return texts_; }

private:
    Texts texts_;
};
