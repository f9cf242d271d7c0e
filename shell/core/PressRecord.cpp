/*
 * Keeps a press's field writes in order and reads them back. LastText searches from the newest
 * write and gives an empty string for a field never written; Shown keeps one entry per field,
 * where it was first written, holding its last text.
 */
#include "shell/core/PressRecord.h"

#include <algorithm>

void PressRecord::SetText(std::string_view field, std::string_view text) {
    writes.push_back({std::string(field), std::string(text)});
}

std::string PressRecord::LastText(std::string_view field) const {
    const auto last = std::find_if(writes.rbegin(), writes.rend(),
                                   [field](const FieldWrite& write) { return write.field == field; });
    return last != writes.rend() ? last->text : std::string();
}

std::vector<FieldWrite> PressRecord::Shown() const {
    std::vector<FieldWrite> shown;
    for (const FieldWrite& write : writes) {
        const auto same = std::find_if(shown.begin(), shown.end(), [&](const FieldWrite& field) {
            return field.field == write.field;
        });
        // Writes a=1, b=2, a=3 give a=3 then b=2.
        if (same != shown.end())
            same->text = write.text;
        else
            shown.push_back(write);
    }
    return shown;
}
