#pragma once

#include "shell/core/CodeList.h"
#include "shell/form/FormDescription.h"

#include <algorithm>
#include <array>
#include <cstddef>

// The menus and option buttons that choose a selection code, made from its list at compile time,
// so that a window table never spells a code's caption, name or value again.

namespace choices_detail {

template <const CodeList& list> constexpr std::size_t SeparatorCount() {
    std::size_t separators = 0;
    for (const Code& code : list.codes)
        separators += code.separatorBefore.empty() ? 0 : 1;
    return separators;
}

} // namespace choices_detail

// A drop-down menu of the menu bar named `name` with that caption: an entry for each code of the
// list, in its order, each with the separator line the list puts above it.
template <const CodeList& list> constexpr auto CodeMenu(const char* name, const char* caption) {
    std::array<MenuItem, 1 + list.codes.size() + choices_detail::SeparatorCount<list>()> items{};
    std::size_t at = 0;
    items[at++] = {name, MenuItemKind::Menu, nullptr, caption};
    for (const Code& code : list.codes) {
        // A separator's name is a string literal of the list, so its data ends in a null.
        if (!code.separatorBefore.empty())
            items[at++] = {code.separatorBefore.data(), MenuItemKind::Separator, name, nullptr};
        items[at++] = {code.entry, MenuItemKind::Entry, name, code.caption, {&list, code.value}};
    }
    return items;
}

// Menu items of the table written as they are, for menus that choose no code.
template <std::size_t N> constexpr auto PlainMenus(const MenuItem (&items)[N]) {
    std::array<MenuItem, N> plain{};
    std::copy(items, items + N, plain.begin());
    return plain;
}

// A window's whole menu bar, its parts in order.
template <std::size_t... N> constexpr auto MenuBar(const std::array<MenuItem, N>&... parts) {
    std::array<MenuItem, (N + ...)> items{};
    std::size_t at = 0;
    ((std::copy(parts.begin(), parts.end(), items.begin() + at), at += N), ...);
    return items;
}

// The option button that chooses `value` of the list: named and captioned by the list.
constexpr Control OptionRow(const CodeList& list, Int16 value, const char* container, TwipsBox box,
                            int tabIndex) {
    const Code& code = list.At(value);
    return {.name = code.entry,
            .kind = ControlKind::OptionButton,
            .container = container,
            .caption = code.caption,
            .box = box,
            .tabIndex = tabIndex,
            .selects = {&list, value}};
}
