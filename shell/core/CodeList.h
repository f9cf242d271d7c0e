#pragma once

#include "shell/core/Integer16.h"

#include <span>
#include <string_view>

// A window's selection code (such as the missiles window's JammingType) as data: every value the
// user can choose, with the caption of the menu entry or option button that chooses it and the
// name the command line knows it by; the value a fresh window holds; and the value whose rules
// a code outside the list follows. The calculations take any 16-bit code. Everything that offers,
// names, walks or checks the codes reads this list: the window tables and the menus made from
// them, referee's options and help, the page, the calculation's own tables and the tests.

// One value a user can choose.
struct Code {
    Int16 value;
    const char* entry;       // the menu entry or option button that chooses it ("mnuHalvor")
    const char* caption;     // its caption; "&" marks the access key of the letter after it
    const char* commandName; // referee's name for it ("halvor"), in lower case
    // A menu's separator line just above the entry: the separator's name, or empty for none.
    std::string_view separatorBefore = {};
};

struct CodeList {
    const char* field;           // the window's name for the code ("JammingType")
    std::span<const Code> codes; // in the order the window offers them
    Int16 start;                 // what a fresh window holds before any choice
    Int16 fallback;              // a code that is not in the list follows this value's rules
    const char* noun;            // what the user chooses, in words ("attack mode")

    // Has and At compare no pointer with nullptr: GCC does not take such a comparison as a
    // constant where UBSan checks null pointers.
    constexpr bool Has(Int16 value) const {
        for (const Code& code : codes)
            if (code.value == value)
                return true;
        return false;
    }

    // The value whose rules a code follows: its own when listed, else the fallback.
    constexpr Int16 RulesOf(Int16 value) const { return Has(value) ? value : fallback; }

    constexpr Int16 Highest() const {
        Int16 highest = codes.front().value;
        for (const Code& code : codes)
            highest = code.value > highest ? code.value : highest;
        return highest;
    }

    // The listed code of that value; a value the list lacks stops a constant evaluation.
    constexpr const Code& At(Int16 value) const {
        for (const Code& code : codes)
            if (code.value == value)
                return code;
        throw "the code list has no such value";
    }

    // Whether the list is sound: not empty, its values unique and its fallback listed. Checked by
    // a static_assert beside each list.
    constexpr bool Sound() const {
        if (codes.empty() || !Has(fallback))
            return false;
        for (std::size_t i = 0; i < codes.size(); ++i)
            for (std::size_t j = i + 1; j < codes.size(); ++j)
                if (codes[i].value == codes[j].value)
                    return false;
        return true;
    }
};
