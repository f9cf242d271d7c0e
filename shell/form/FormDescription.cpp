/*
 * Answers questions about a window table by scanning its spans: lookups by name, the first tab
 * stop, and the selection lists that entries and option buttons set.
 */
#include "shell/form/FormDescription.h"

#include <algorithm>

namespace {

// Returns the first match, so when two items share a name the earlier one wins. Comparing with a
// const char* reads the name up to its null, so every name must be non-null.
template <typename Item> const Item* FindNamed(std::span<const Item> items, std::string_view name) {
    for (const Item& item : items)
        if (name == item.name)
            return &item;
    return nullptr;
}

} // namespace

const Control* FindControl(const FormDescription& form, std::string_view name) {
    return FindNamed(form.controls, name);
}

const MenuItem* FindMenuItem(const FormDescription& form, std::string_view name) {
    return FindNamed(form.menu, name);
}

const Control* FirstTabStop(const FormDescription& form) {
    const Control* first = nullptr;
    for (const Control& control : form.controls) {
        const bool stop = control.kind != ControlKind::Frame && control.kind != ControlKind::Label;
        // Because the test is strict, a tie in tab index keeps the control listed first.
        if (stop && (first == nullptr || control.tabIndex < first->tabIndex))
            first = &control;
    }
    return first;
}

Selection SelectionOf(const FormDescription& form, std::string_view name) {
    // Menu items are searched first, so a name used by both an entry and a control gives the
    // entry's selection.
    if (const MenuItem* item = FindMenuItem(form, name))
        return item->selects;
    if (const Control* control = FindControl(form, name))
        return control->selects;
    return {};
}

std::vector<const CodeList*> CodeListsOf(const FormDescription& form) {
    std::vector<const CodeList*> lists;
    const auto add = [&lists](const Selection& selects) {
        // Entries with no list are skipped. Lists are matched by address, so only the same
        // CodeList object counts as a repeat.
        if (selects.codes != nullptr &&
            std::find(lists.begin(), lists.end(), selects.codes) == lists.end())
            lists.push_back(selects.codes);
    };
    for (const MenuItem& item : form.menu)
        add(item.selects);
    for (const Control& control : form.controls)
        add(control.selects);
    return lists;
}
