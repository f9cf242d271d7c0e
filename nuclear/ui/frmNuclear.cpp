#include "nuclear/ui/frmNuclear.h"

#include "nuclear/core/BlastLocation.h"
#include "nuclear/core/PressCalculate.h"
#include "shell/ui/CentreOnScreen.h"
#include "shell/ui/ExitWindow.h"
#include "shell/ui/MenuMark.h"
#include "shell/ui/ResultLabel.h"
#include "shell/ui/ShowMessage.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmNuclear::frmNuclear(RandomSource& random, QWidget* parent)
    : QMainWindow(parent), random_(random) {
    setObjectName(QStringLiteral("frmNuclear"));
    setWindowTitle(QStringLiteral("Nuclear Weapons"));
    createMenus();
    createControls();
    connectHandlers();
}

void frmNuclear::Form_Load() {
    CentreOnScreen(*this);
}

void frmNuclear::Command1_Click() {
    const CalculateOutcome outcome = PressCalculate(
        txtYield->text().toStdString(), txtRange->text().toStdString(), blastLocation_, random_);
    if (outcome.kind == CalculateOutcome::Kind::RejectInput) {
        ShowMessage(outcome.text, MessageStyle::Stop);
        return;
    }
    ShowResult(*labelOutput, QString::fromStdString(outcome.text), *Command1);
    labelOutput->setToolTip(QString::fromStdString(ExplainBlast(outcome.breakdown)));
}

void frmNuclear::Command2_Click() {
    ExitWindow(*this);
}

void frmNuclear::mnuAtmosphere_Click() {
    blastLocation_ = Location::Atmosphere;
    markLocation(mnuAtmosphere);
}

void frmNuclear::mnuSpace_Click() {
    blastLocation_ = Location::Space;
    markLocation(mnuSpace);
}

void frmNuclear::markLocation(const QAction* chosen) {
    for (QAction* entry : {mnuAtmosphere, mnuSpace})
        SetMenuMark(*entry, entry == chosen);
}
