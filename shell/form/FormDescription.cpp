#include "shell/form/FormDescription.h"

namespace {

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

Selection SelectionOf(const FormDescription& form, std::string_view name) {
    if (const MenuItem* item = FindMenuItem(form, name))
        return item->selects;
    if (const Control* control = FindControl(form, name))
        return control->selects;
    return {};
}
