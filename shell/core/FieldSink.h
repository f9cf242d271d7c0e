#pragma once

#include <string_view>

// Where a press of Calculate puts its results: one text per output field, the field given by its
// name in the window's table ("Output", "txtHead", "txtWeapon1" ...). A press's record
// (PressRecord) is the sink in the programs; tests record the writes to check their order.
class FieldSink {
public:
    virtual ~FieldSink() = default;

    // Shows text in the field called field, a text field or a result label of the tool's window;
    // the sink never has to answer with anything.
    virtual void SetText(std::string_view field, std::string_view text) = 0;

protected:
    FieldSink() = default;
    FieldSink(const FieldSink&) = default;
    FieldSink& operator=(const FieldSink&) = default;
};
