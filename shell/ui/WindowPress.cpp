#include "shell/ui/WindowPress.h"

#include "shell/ui/Announcement.h"
#include "shell/ui/FormBuilder.h"
#include "shell/ui/ResultLabel.h"
#include "shell/ui/ShowMessage.h"

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>

#include <variant>
#include <vector>

namespace {

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// Each field's last text, in the order the press first wrote them.
void ShowFields(QMainWindow& window, const Tool& tool, const PressRecord& record) {
    // Each field changes once, at the end, and only if its text does: each change is a few events
    // for a screen reader, and Orca ignores an announcement that arrives while more than 100
    // events wait in its queue, which the 113 writes of a Rodazod press one by one brought about
    // on a busy machine.
    for (const FieldWrite& write : record.Shown()) {
        const Control* row = FindControl(tool.form, write.field);
        if (row != nullptr && row->showsResult) {
            ShowResult(*FormPart<QLabel>(window, write.field), Text(write.text));
        } else {
            QLineEdit* field = FormPart<QLineEdit>(window, write.field);
            if (field->text() != Text(write.text))
                field->setText(Text(write.text));
        }
    }
}

} // namespace

PressInputs WindowInputs(QMainWindow& window, const Tool& tool, const FormCodes& codes) {
    std::vector<InputValue> values;
    for (const ToolInput& input : tool.inputs) {
        if (input.codes != nullptr)
            values.emplace_back(codes.Value(*input.codes));
        else
            values.emplace_back(FormPart<QLineEdit>(window, input.field)->text().toStdString());
    }
    return PressInputs(tool.inputs, std::move(values));
}

PressRecord PressInWindow(QMainWindow& window, const Tool& tool, const PressInputs& inputs,
                          RandomSource& random) {
    PressRecord record;
    try {
        Press(tool, inputs, random, record);
    } catch (...) {
        ShowFields(window, tool, record);
        throw;
    }
    ShowRecord(window, tool, record);
    return record;
}

void ShowRecord(QMainWindow& window, const Tool& tool, const PressRecord& record) {
    ShowFields(window, tool, record);
    if (record.HasResult() && record.tooltip)
        FormPart<QWidget>(window, record.tooltip->field)->setToolTip(Text(record.tooltip->text));
    if (!record.HasResult())
        ShowMessage(Text(record.message ? *record.message : *record.error), MessageStyle::Stop);
    else if (record.announcement)
        Announce(window, Text(*record.announcement));
}
