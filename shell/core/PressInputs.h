#pragma once

#include "shell/core/CodeList.h"
#include "shell/core/Integer16.h"

#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// One input of a press: a text its window reads from a text field, or a selection code the window
// holds.
struct ToolInput {
    const char* name;        // in a JSON line's inputs and on the command line ("count")
    const char* field;       // the text field it is read from ("txtInput"), or nullptr for a code
    const CodeList* codes;   // the code it is ("AttackMode"), or nullptr for a text
    const char* description; // what it is, for referee's help
    const char* example;     // a value that makes a typical press, for the benchmarks: a text,
                             // or a code's command-line name ("random")
};

// The values of a press's inputs, in the order of the tool's inputs: a text or a code each.
using InputValue = std::variant<std::string, Int16>;

class PressInputs {
public:
    PressInputs(std::span<const ToolInput> inputs, std::vector<InputValue> values);

    // The text or the code of the input of that name; a name the tool does not have, or a value
    // of the other kind, raises std::invalid_argument.
    const std::string& Text(std::string_view name) const;
    Int16 Code(std::string_view name) const;

    std::span<const ToolInput> inputs() const { return inputs_; }
    const std::vector<InputValue>& values() const { return values_; }

private:
    const InputValue& Value(std::string_view name) const;

    std::span<const ToolInput> inputs_;
    std::vector<InputValue> values_;
};
