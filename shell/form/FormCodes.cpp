/*
 * Holds one code for each selection list the window's table uses, as pairs searched in order.
 * CodeListsOf gives each list once, so Choose changes at most one pair.
 */
#include "shell/form/FormCodes.h"

FormCodes::FormCodes(const FormDescription& form) {
    for (const CodeList* list : CodeListsOf(form))
        codes_.emplace_back(list, list->start);
}

Int16 FormCodes::Value(const CodeList& list) const {
    for (const auto& [held, value] : codes_)
        if (held == &list)
            return value;
    return list.start;
}

void FormCodes::Choose(const Selection& selection) {
    for (auto& [held, value] : codes_)
        if (held == selection.codes)
            value = selection.value;
}
