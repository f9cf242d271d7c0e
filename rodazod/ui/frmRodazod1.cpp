/*
 * Wires up the generator window: it builds the controls from kRodazodForm, hands each Calculate
 * press to a PressKeeper, and keeps every text field by name so that the summary can read what is
 * shown.
 */
#include "rodazod/ui/frmRodazod1.h"

#include "rodazod/core/VariantSummary.h"
#include "rodazod/form/RodazodTool.h"
#include "rodazod/form/frmRodazod1Form.h"
#include "rolls/store/RollLog.h"
#include "rolls/ui/PressKeeper.h"
#include "shell/ui/CentreOnScreen.h"
#include "shell/ui/ExitWindow.h"
#include "shell/ui/FormBuilder.h"
#include "shell/ui/ShowMessage.h"

#include <QLineEdit>

frmRodazod1::frmRodazod1(RandomSource& random, QWidget* parent)
    : QMainWindow(parent), random_(random), codes_(kRodazodForm) {
    BuildForm(*this, kRodazodForm, codes_);
    // Made after BuildForm, so the window's controls already exist; the window owns it through Qt.
    rolls_ = new PressKeeper(*this, kRodazodTool, codes_, random_, RollLog::UserPath());
    // Only TextField rows are indexed; labels, frames and buttons stay out of fields_.
    for (const Control& row : kRodazodForm.controls)
        if (row.kind == ControlKind::TextField)
            fields_.insert(QString::fromLatin1(row.name), FormPart<QLineEdit>(*this, row.name));
    ConnectButtons(*this, kRodazodForm, &frmRodazod1::Calculate_Click, &frmRodazod1::Exit_Click);
    ConnectHandlers<frmRodazod1>(*this, {{"mnuAbout", &frmRodazod1::mnuAbout_Click}});
}

void frmRodazod1::Form_Load() {
    CentreOnScreen(*this);
}

void frmRodazod1::Calculate_Click() {
    rolls_->Press();
}

QString frmRodazod1::VariantSummary() const {
    return QString::fromStdString(::VariantSummary(
        [this](std::string_view field) { return fieldText(field).toStdString(); }));
}

QString frmRodazod1::fieldText(std::string_view field) const {
    // A name with no text field gives an empty QString instead of a null dereference.
    const QLineEdit* const shown =
        fields_.value(QString::fromUtf8(field.data(), static_cast<qsizetype>(field.size())));
    return shown != nullptr ? shown->text() : QString();
}

void frmRodazod1::Exit_Click() {
    ExitWindow(*this);
}

void frmRodazod1::mnuAbout_Click() {
    ShowAbout();
}
