/*
 * Gathers the nuclear calculator's window, its three inputs and its press function into
 * kNuclearTool, the one Tool that front ends use.
 */
#include "nuclear/form/NuclearTool.h"

#include "nuclear/core/BlastLocation.h"
#include "nuclear/core/NuclearPress.h"
#include "nuclear/form/frmNuclearForm.h"

namespace {

// The yield and the range name a text field of the window, while the location has no field and
// takes its value from kLocationCodes.
constexpr ToolInput kInputs[] = {
    {"yield", "txtYield", nullptr, "The yield in kilotons, read as the window reads it", "20"},
    {"range", "txtRange", nullptr, "The range in metres, read as the window reads it", "1000"},
    {"location", nullptr, &kLocationCodes, "Where the blast happens", "atmosphere"},
};

} // namespace

const Tool kNuclearTool{"nuclear", "The damage in MDC of a nuclear warhead at a range",
                        "pictures/nuclear-flash.png", kNuclearForm, kInputs, PressNuclear};
