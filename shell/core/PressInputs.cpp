/*
 * Pairs a tool's declared inputs with one press's values by position, and looks values up by input
 * name. The constructor demands one value per input; Text and Code find a name's value through
 * Value, then check the variant's kind, and throw std::invalid_argument on any failure.
 */
#include "shell/core/PressInputs.h"

#include <stdexcept>

PressInputs::PressInputs(std::span<const ToolInput> inputs, std::vector<InputValue> values)
    : inputs_(inputs), values_(std::move(values)) {
    if (values_.size() != inputs_.size())
        throw std::invalid_argument("the press is given another number of inputs than it takes");
}

const InputValue& PressInputs::Value(std::string_view name) const {
    // A linear scan: should two inputs share a name, the first one's value is returned.
    for (std::size_t i = 0; i < inputs_.size(); ++i)
        if (inputs_[i].name == name)
            return values_[i];
    throw std::invalid_argument("the press has no input called " + std::string(name));
}

const std::string& PressInputs::Text(std::string_view name) const {
    const std::string* text = std::get_if<std::string>(&Value(name));
    if (text == nullptr)
        throw std::invalid_argument("the input " + std::string(name) + " is not a text");
    return *text;
}

Int16 PressInputs::Code(std::string_view name) const {
    const Int16* code = std::get_if<Int16>(&Value(name));
    if (code == nullptr)
        throw std::invalid_argument("the input " + std::string(name) + " is not a code");
    return *code;
}
