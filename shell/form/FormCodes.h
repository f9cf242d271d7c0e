#pragma once

#include "shell/core/CodeList.h"
#include "shell/form/FormDescription.h"

#include <utility>
#include <vector>

// The selection codes a window holds (CodeListsOf its table), each from its list's start value
// until the user chooses.
class FormCodes {
public:
    explicit FormCodes(const FormDescription& form);

    // The code of that list; a list the window does not hold gives its start value.
    Int16 Value(const CodeList& list) const;
    // Sets the selection's code to its value; a selection of no list, or of a list the window
    // does not hold, changes nothing.
    void Choose(const Selection& selection);

private:
    std::vector<std::pair<const CodeList*, Int16>> codes_;
};
