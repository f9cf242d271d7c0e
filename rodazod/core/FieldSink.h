#pragma once

#include <string_view>

// Where a press of Calculate puts its results: one text per output field, the field given by its
// name ("txtHead", "txtWeapon1", "txtEquipment3" ...). The window is the sink in the program;
// tests record the writes to check their order.
class FieldSink {
public:
    virtual ~FieldSink() = default;

    // Shows text in the field called field. Called for the field names of the generator window
    // only; the sink never has to answer with anything.
    virtual void SetText(std::string_view field, std::string_view text) = 0;

protected:
    FieldSink() = default;
    FieldSink(const FieldSink&) = default;
    FieldSink& operator=(const FieldSink&) = default;
};
