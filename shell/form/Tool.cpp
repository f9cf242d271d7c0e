/*
 * Runs a tool's press with its draws recorded, and keeps the calculation's own errors in the
 * record instead of letting them escape. It then reads the record back in the order of the
 * window's table. ResultFields gives the result texts, and Announcement builds spoken text from
 * those rows unless the press set its own.
 */
#include "shell/form/Tool.h"

#include "shell/core/ErrorMessage.h"
#include "shell/core/FloatCheck.h"
#include "shell/core/MessageTexts.h"

#include <string_view>

void Press(const Tool& tool, const PressInputs& inputs, RandomSource& random, PressRecord& record) {
    ClearFloatFlags();
    RecordingRandom recording(random);
    try {
        tool.press(inputs, recording, record);
    } catch (...) {
        // Draws are copied before the rethrow below, so a caller that catches still sees them.
        record.draws = recording.draws();
        const char* message = CurrentErrorMessage();
        // The message text is compared by content, not by pointer.
        if (std::string_view(message) == kUnexpectedMessage)
            throw; // not the calculation's: the program's own guard reports it
        record.error = message;
    }
    record.draws = recording.draws();
}

PressRecord Press(const Tool& tool, const PressInputs& inputs, RandomSource& random) {
    PressRecord record;
    Press(tool, inputs, random, record);
    return record;
}

std::vector<FieldWrite> ResultFields(const Tool& tool, const PressRecord& record) {
    std::vector<FieldWrite> fields;
    if (!record.HasResult())
        return fields;
    const std::vector<FieldWrite> shown = record.Shown();
    // The table is the outer loop, so results come out in table order, and a write that names no
    // control is left out.
    for (const Control& row : tool.form.controls)
        for (const FieldWrite& write : shown)
            if (write.field == row.name)
                fields.push_back(write);
    return fields;
}

std::string Announcement(const Tool& tool, const PressRecord& record) {
    if (record.announcement)
        return *record.announcement;
    std::string said;
    for (const FieldWrite& field : ResultFields(tool, record)) {
        const Control* row = FindControl(tool.form, field.field);
        // A row marked to announce must have an accessibleName, because it is read here without a
        // null test.
        if (row != nullptr && row->announce == Announce::CaptionAndValue)
            said += (said.empty() ? "" : " ") + std::string(row->accessibleName) + " " + field.text;
    }
    return said;
}
