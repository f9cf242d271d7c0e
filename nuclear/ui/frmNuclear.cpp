#include "nuclear/ui/frmNuclear.h"

#include "nuclear/core/PressCalculate.h"
#include "nuclear/form/frmNuclearForm.h"
#include "shell/ui/CentreOnScreen.h"
#include "shell/ui/ExitWindow.h"
#include "shell/ui/FormBuilder.h"
#include "shell/ui/ResultLabel.h"
#include "shell/ui/ShowMessage.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmNuclear::frmNuclear(RandomSource& random, QWidget* parent)
    : QMainWindow(parent), random_(random), codes_(kNuclearForm) {
    BuildForm(*this, kNuclearForm, codes_);
    txtYield = FormPart<QLineEdit>(*this, "txtYield");
    txtRange = FormPart<QLineEdit>(*this, "txtRange");
    Command1 = FormPart<QPushButton>(*this, "Command1");
    labelOutput = FormPart<QLabel>(*this, "labelOutput");
    ConnectHandlers<frmNuclear>(*this, {{"Command1", &frmNuclear::Command1_Click},
                                        {"Command2", &frmNuclear::Command2_Click}});
}

void frmNuclear::Form_Load() {
    CentreOnScreen(*this);
}

void frmNuclear::Command1_Click() {
    const CalculateOutcome outcome = PressCalculate(
        txtYield->text().toStdString(), txtRange->text().toStdString(), BlastLocation(), random_);
    if (outcome.kind == CalculateOutcome::Kind::RejectInput) {
        ShowMessage(outcome.text, MessageStyle::Stop);
        return;
    }
    ShowResult(*labelOutput, QString::fromStdString(outcome.text));
    labelOutput->setToolTip(QString::fromStdString(ExplainBlast(outcome.breakdown)));
}

void frmNuclear::Command2_Click() {
    ExitWindow(*this);
}
