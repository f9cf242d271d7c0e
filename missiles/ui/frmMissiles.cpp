#include "missiles/ui/frmMissiles.h"

#include "missiles/core/ResolveVolley.h"
#include "missiles/form/frmMissilesForm.h"
#include "shell/core/NumberText.h"
#include "shell/ui/CentreOnScreen.h"
#include "shell/ui/ExitWindow.h"
#include "shell/ui/FormBuilder.h"
#include "shell/ui/ResultLabel.h"
#include "shell/ui/ShowMessage.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <string>

frmMissiles::frmMissiles(RandomSource& random, QWidget* parent)
    : QMainWindow(parent), random_(random), codes_(kMissilesForm) {
    BuildForm(*this, kMissilesForm, codes_);
    txtInput = FormPart<QLineEdit>(*this, "txtInput");
    Command1 = FormPart<QPushButton>(*this, "Command1");
    Output = FormPart<QLabel>(*this, "Output");
    // mnuComments has no handler: choosing it does nothing.
    ConnectHandlers<frmMissiles>(*this, {{"Command1", &frmMissiles::Command1_Click},
                                         {"Command2", &frmMissiles::Command2_Click},
                                         {"mnuAbout", &frmMissiles::mnuAbout_Click}});
}

void frmMissiles::Form_Load() {
    CentreOnScreen(*this);
}

void frmMissiles::Command1_Click() {
    const std::string count = txtInput->text().toStdString();
    const VolleyBreakdown volley =
        BreakDownVolley(count, AttackMode(), JammingType(), MissileType(), random_);
    ShowResult(*Output, QString::fromStdString(IntegerText(volley.hits)));
    Output->setToolTip(QString::fromStdString(ExplainVolley(volley)));
}

void frmMissiles::Command2_Click() {
    ExitWindow(*this);
}

void frmMissiles::mnuAbout_Click() {
    ShowAbout();
}
