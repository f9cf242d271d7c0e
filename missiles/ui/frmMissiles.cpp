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
    : QMainWindow(parent), random_(random) {
    BuildForm(*this, kMissilesForm);
    txtInput = FormPart<QLineEdit>(*this, "txtInput");
    Command1 = FormPart<QPushButton>(*this, "Command1");
    Output = FormPart<QLabel>(*this, "Output");
    // mnuComments has no handler: choosing it does nothing.
    ConnectHandlers<frmMissiles>(*this, {{"Command1", &frmMissiles::Command1_Click},
                                         {"Command2", &frmMissiles::Command2_Click},
                                         {"Option1", &frmMissiles::Option1_Click},
                                         {"Option2", &frmMissiles::Option2_Click},
                                         {"Option3", &frmMissiles::Option3_Click},
                                         {"Option4", &frmMissiles::Option4_Click},
                                         {"mnuNormal", &frmMissiles::mnuNormal_Click},
                                         {"mnuRandom", &frmMissiles::mnuRandom_Click},
                                         {"mnuHalvor", &frmMissiles::mnuHalvor_Click},
                                         {"mnuMeridian", &frmMissiles::mnuMeridian_Click},
                                         {"mnuTessin", &frmMissiles::mnuTessin_Click},
                                         {"mnuVorrakaiA", &frmMissiles::mnuVorrakaiA_Click},
                                         {"mnuVorrakaiB", &frmMissiles::mnuVorrakaiB_Click},
                                         {"mnuMasters", &frmMissiles::mnuMasters_Click},
                                         {"mnuNone", &frmMissiles::mnuNone_Click},
                                         {"mnuAbout", &frmMissiles::mnuAbout_Click}});
}

void frmMissiles::Form_Load() {
    CentreOnScreen(*this);
}

void frmMissiles::Command1_Click() {
    const std::string count = txtInput->text().toStdString();
    const Int16 hits = ResolveVolley(count, attackMode_, jammingType_, missileType_, random_);
    ShowResult(*Output, QString::fromStdString(IntegerText(hits)), *Command1);
}

void frmMissiles::Command2_Click() {
    ExitWindow(*this);
}

void frmMissiles::mnuAbout_Click() {
    ShowAbout();
}

void frmMissiles::mnuNormal_Click() {
    attackMode_ = ChooseEntry(*this, kMissilesForm, "mnuNormal");
}

void frmMissiles::mnuRandom_Click() {
    attackMode_ = ChooseEntry(*this, kMissilesForm, "mnuRandom");
}

void frmMissiles::mnuHalvor_Click() {
    jammingType_ = ChooseEntry(*this, kMissilesForm, "mnuHalvor");
}

void frmMissiles::mnuMeridian_Click() {
    jammingType_ = ChooseEntry(*this, kMissilesForm, "mnuMeridian");
}

void frmMissiles::mnuTessin_Click() {
    jammingType_ = ChooseEntry(*this, kMissilesForm, "mnuTessin");
}

void frmMissiles::mnuVorrakaiA_Click() {
    jammingType_ = ChooseEntry(*this, kMissilesForm, "mnuVorrakaiA");
}

void frmMissiles::mnuVorrakaiB_Click() {
    jammingType_ = ChooseEntry(*this, kMissilesForm, "mnuVorrakaiB");
}

void frmMissiles::mnuMasters_Click() {
    jammingType_ = ChooseEntry(*this, kMissilesForm, "mnuMasters");
}

void frmMissiles::mnuNone_Click() {
    jammingType_ = ChooseEntry(*this, kMissilesForm, "mnuNone");
}

void frmMissiles::Option1_Click() {
    missileType_ = SelectionOf(kMissilesForm, "Option1").value;
}

void frmMissiles::Option2_Click() {
    missileType_ = SelectionOf(kMissilesForm, "Option2").value;
}

void frmMissiles::Option3_Click() {
    missileType_ = SelectionOf(kMissilesForm, "Option3").value;
}

void frmMissiles::Option4_Click() {
    missileType_ = SelectionOf(kMissilesForm, "Option4").value;
}
