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
    const VolleyBreakdown volley =
        BreakDownVolley(count, attackMode_, jammingType_, missileType_, random_);
    ShowResult(*Output, QString::fromStdString(IntegerText(volley.hits)), *Command1);
    Output->setToolTip(QString::fromStdString(ExplainVolley(volley)));
}

void frmMissiles::Command2_Click() {
    ExitWindow(*this);
}

void frmMissiles::mnuAbout_Click() {
    ShowAbout();
}

void frmMissiles::mnuNormal_Click() {
    attackMode_ = Attack::Normal;
    markAttack(mnuNormal);
}

void frmMissiles::mnuRandom_Click() {
    attackMode_ = Attack::Random;
    markAttack(mnuRandom);
}

void frmMissiles::mnuHalvor_Click() {
    jammingType_ = Jamming::HalvorStandard;
    markJamming(mnuHalvor);
}

void frmMissiles::mnuMeridian_Click() {
    jammingType_ = Jamming::MeridianCross;
    markJamming(mnuMeridian);
}

void frmMissiles::mnuTessin_Click() {
    jammingType_ = Jamming::TessinStandard;
    markJamming(mnuTessin);
}

void frmMissiles::mnuVorrakaiA_Click() {
    jammingType_ = Jamming::VorrakaiStandard;
    markJamming(mnuVorrakaiA);
}

void frmMissiles::mnuVorrakaiB_Click() {
    jammingType_ = Jamming::VorrakaiAdvanced;
    markJamming(mnuVorrakaiB);
}

void frmMissiles::mnuMasters_Click() {
    jammingType_ = Jamming::KarvstaMasters;
    markJamming(mnuMasters);
}

void frmMissiles::mnuNone_Click() {
    jammingType_ = Jamming::None;
    markJamming(mnuNone);
}

void frmMissiles::Option1_Click() {
    missileType_ = Missile::ShortRange;
}
void frmMissiles::Option2_Click() {
    missileType_ = Missile::MediumRange;
}
void frmMissiles::Option3_Click() {
    missileType_ = Missile::LongRange;
}
void frmMissiles::Option4_Click() {
    missileType_ = Missile::Reflex;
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
