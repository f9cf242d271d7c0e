/*
 * Keeps the latest text for each field in an ordered map; looking up a field that was never
 * written gives an empty string.
 */
#include "rodazod/core/FieldTexts.h"

void FieldTexts::SetText(std::string_view field, std::string_view text) {
    texts_.insert_or_assign(std::string(field), std::string(text));
}

std::string FieldTexts::Text(std::string_view field) const {
    const auto found = texts_.find(field);
    return found != texts_.end() ? found->second : std::string();
}
