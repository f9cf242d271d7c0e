#pragma once

#include "shell/core/FieldSink.h"
#include "shell/core/RecordingRandom.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// One text written to one field of a tool's window, by the field's name in the window's table.
struct FieldWrite {
    std::string field;
    std::string text;
    bool operator==(const FieldWrite&) const = default;
};

// A value of how a result came about: a whole number, yes or no, or a real number.
using StepValue = std::variant<std::int64_t, bool, double>;

struct Step {
    std::string name; // as a JSON line's steps name it ("came_through")
    StepValue value;
};

// What one press of a tool's Calculate came to, the same for every tool: the texts it wrote to
// its window's fields, or the message with which it turned its input down, or the error that
// ended it, with what it wrote before; how the result came about; and every draw. The press
// writes into the record (it is the press's FieldSink); Press (shell/form/Tool.h) runs it and
// adds the error and the draws. Every front end applies a record the same way, whatever the tool:
// the windows, referee's text and JSON lines, the page, and the roll logs.
struct PressRecord final : FieldSink {
    std::vector<FieldWrite> writes;     // every write, in the order the press made them
    std::optional<std::string> message; // the window's message box instead of a result
    std::vector<Step> steps;            // how the result came about, when there is one
    std::optional<FieldWrite> tooltip;  // the result in words, for the tooltip of a field
    std::optional<std::string> announcement; // what a screen reader is told, when it is not
                                             // the result labels' own (Announcement)
    std::optional<std::string> error;        // the message of an error that ended the press
    std::vector<RecordedDraw> draws;

    void SetText(std::string_view field, std::string_view text) override;

    // Whether the press gave a result: no message and no error.
    bool HasResult() const { return !message && !error; }
    // The last text written to field; empty when none was.
    std::string LastText(std::string_view field) const;
    // The last text written to each field, in the order the fields were first written.
    std::vector<FieldWrite> Shown() const;
};
