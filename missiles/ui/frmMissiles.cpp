#include "missiles/ui/frmMissiles.h"

#include "missiles/form/MissilesTool.h"
#include "missiles/form/frmMissilesForm.h"
#include "rolls/store/RollLog.h"
#include "rolls/ui/PressKeeper.h"
#include "shell/ui/CentreOnScreen.h"
#include "shell/ui/ExitWindow.h"
#include "shell/ui/FormBuilder.h"
#include "shell/ui/ShowMessage.h"

frmMissiles::frmMissiles(RandomSource& random, QWidget* parent)
    : QMainWindow(parent), random_(random), codes_(kMissilesForm) {
    BuildForm(*this, kMissilesForm, codes_);
    rolls_ = new PressKeeper(*this, kMissilesTool, codes_, random_, RollLog::UserPath());
    // mnuComments has no handler: choosing it does nothing.
    ConnectHandlers<frmMissiles>(*this, {{"Command1", &frmMissiles::Command1_Click},
                                         {"Command2", &frmMissiles::Command2_Click},
                                         {"mnuAbout", &frmMissiles::mnuAbout_Click}});
}

void frmMissiles::Form_Load() {
    CentreOnScreen(*this);
}

void frmMissiles::Command1_Click() {
    rolls_->Press();
}

void frmMissiles::Command2_Click() {
    ExitWindow(*this);
}

void frmMissiles::mnuAbout_Click() {
    ShowAbout();
}
