#include "rodazod/ui/frmRodazod1.h"

#include "rodazod/core/RollVariant.h"
#include "rodazod/core/VariantSummary.h"
#include "rodazod/form/frmRodazod1Form.h"
#include "shell/ui/Announcement.h"
#include "shell/ui/CentreOnScreen.h"
#include "shell/ui/ExitWindow.h"
#include "shell/ui/FormBuilder.h"
#include "shell/ui/ShowMessage.h"

#include <QLineEdit>
#include <QtGlobal>

#include <string>
#include <utility>
#include <vector>

namespace {

// The last text written to each field, in the order the fields were first written.
class LastTexts final : public FieldSink {
public:
    void SetText(std::string_view field, std::string_view text) override {
        for (auto& [name, last] : texts_)
            if (name == field) {
                last = text;
                return;
            }
        texts_.emplace_back(field, text);
    }

    const std::vector<std::pair<std::string, std::string>>& texts() const { return texts_; }

private:
    std::vector<std::pair<std::string, std::string>> texts_;
};

} // namespace

frmRodazod1::frmRodazod1(RandomSource& random, QWidget* parent)
    : QMainWindow(parent), random_(random), codes_(kRodazodForm) {
    BuildForm(*this, kRodazodForm, codes_);
    for (const Control& row : kRodazodForm.controls)
        if (row.kind == ControlKind::TextField)
            fields_.insert(QString::fromLatin1(row.name), FormPart<QLineEdit>(*this, row.name));
    ConnectHandlers<frmRodazod1>(*this, {{"Command1", &frmRodazod1::Command1_Click},
                                         {"Command2", &frmRodazod1::Command2_Click},
                                         {"mnuAbout", &frmRodazod1::mnuAbout_Click}});
}

void frmRodazod1::Form_Load() {
    CentreOnScreen(*this);
}

void frmRodazod1::Command1_Click() {
    // A press resets every field before the draws fill most of them again. Each field changes
    // once, at the end, and only if its text does: each change is a few events for a screen
    // reader, and Orca ignores the announcement when it arrives while more than 100 events wait
    // in its queue, which the 113 events of the writes one by one brought about on a busy machine.
    // The fields written before an error show what they would have shown.
    LastTexts written;
    const auto show = [this, &written] {
        for (const auto& [field, text] : written.texts())
            SetText(field, text);
    };
    try {
        RollVariant(random_, written);
    } catch (...) {
        show();
        throw;
    }
    show();
    Announce(*this, VariantSummary());
}

QString frmRodazod1::VariantSummary() const {
    return QString::fromStdString(::VariantSummary(
        [this](std::string_view field) { return fieldText(field).toStdString(); }));
}

QString frmRodazod1::fieldText(std::string_view field) const {
    const QLineEdit* const shown =
        fields_.value(QString::fromUtf8(field.data(), static_cast<qsizetype>(field.size())));
    return shown != nullptr ? shown->text() : QString();
}

void frmRodazod1::Command2_Click() {
    ExitWindow(*this);
}

void frmRodazod1::mnuAbout_Click() {
    ShowAbout();
}

void frmRodazod1::SetText(std::string_view field, std::string_view text) {
    const QString name = QString::fromUtf8(field.data(), static_cast<qsizetype>(field.size()));
    QLineEdit* const target = fields_.value(name);
    if (target == nullptr) {
        qWarning("frmRodazod1 has no text field %s", qPrintable(name));
        return;
    }
    const QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (target->text() != shown)
        target->setText(shown);
}
