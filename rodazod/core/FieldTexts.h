#pragma once

#include "shell/core/FieldSink.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

// A sink that keeps the last text written to each field, for whoever needs a press's result
// after it (the command line's listing, a summary of the variant).
class FieldTexts final : public FieldSink {
public:
    void SetText(std::string_view field, std::string_view text) override;
    // The last text written to field; empty if none was.
    std::string Text(std::string_view field) const;

private:
    std::map<std::string, std::string, std::less<>> texts_;
};
