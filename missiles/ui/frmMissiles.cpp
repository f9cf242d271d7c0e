#include "missiles/ui/frmMissiles.h"

#include "missiles/core/ResolveVolley.h"
#include "shell/core/NumberText.h"
#include "shell/ui/CentreOnScreen.h"
#include "shell/ui/ExitWindow.h"
#include "shell/ui/MenuMark.h"
#include "shell/ui/ResultLabel.h"
#include "shell/ui/ShowMessage.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <string>

frmMissiles::frmMissiles(RandomSource& random, QWidget* parent)
    : QMainWindow(parent), random_(random) {
    setObjectName(QStringLiteral("frmMissiles"));
    setWindowTitle(QStringLiteral("Jamming"));
    createMenus();
    createControls();
    connectHandlers();
}

void frmMissiles::Form_Load() {
    CentreOnScreen(*this);
}

void frmMissiles::Command1_Click() {
    const std::string count = txtInput->text().toStdString();
    const Int16 hits = ResolveVolley(count, attackMode_, jammingType_, missileType_, random_);
    ShowResult(*Output, QString::fromStdString(IntegerText(hits)));
}

void frmMissiles::Command2_Click() {
    ExitWindow(*this);
}

void frmMissiles::mnuAbout_Click() {
    ShowAbout();
}

void frmMissiles::mnuNormal_Click() {
    attackMode_ = kAttackNormal;
    markAttack(mnuNormal);
}

void frmMissiles::mnuRandom_Click() {
    attackMode_ = kAttackRandom;
    markAttack(mnuRandom);
}

void frmMissiles::mnuHalvor_Click() {
    jammingType_ = 1;
    markJamming(mnuHalvor);
}

void frmMissiles::mnuMeridian_Click() {
    jammingType_ = 2;
    markJamming(mnuMeridian);
}

void frmMissiles::mnuTessin_Click() {
    jammingType_ = 3;
    markJamming(mnuTessin);
}

void frmMissiles::mnuVorrakaiA_Click() {
    jammingType_ = 4;
    markJamming(mnuVorrakaiA);
}

void frmMissiles::mnuVorrakaiB_Click() {
    jammingType_ = 5;
    markJamming(mnuVorrakaiB);
}

void frmMissiles::mnuMasters_Click() {
    jammingType_ = 6;
    markJamming(mnuMasters);
}

void frmMissiles::mnuNone_Click() {
    jammingType_ = 0;
    markJamming(mnuNone);
}

void frmMissiles::Option1_Click() {
    missileType_ = 1;
}
void frmMissiles::Option2_Click() {
    missileType_ = 2;
}
void frmMissiles::Option3_Click() {
    missileType_ = 3;
}
void frmMissiles::Option4_Click() {
    missileType_ = 4;
}

void frmMissiles::markAttack(const QAction* chosen) {
    for (QAction* entry : {mnuNormal, mnuRandom})
        SetMenuMark(*entry, entry == chosen);
}

void frmMissiles::markJamming(const QAction* chosen) {
    for (QAction* entry :
         {mnuHalvor, mnuMeridian, mnuTessin, mnuVorrakaiA, mnuVorrakaiB, mnuMasters, mnuNone})
        SetMenuMark(*entry, entry == chosen);
}
