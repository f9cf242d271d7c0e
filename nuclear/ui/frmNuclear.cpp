/*
 * Builds the window from kNuclearForm and forwards each Calculate click to a PressKeeper, which
 * runs kNuclearTool's press with the window's random source and the user's roll log.
 */
#include "nuclear/ui/frmNuclear.h"

#include "nuclear/form/NuclearTool.h"
#include "nuclear/form/frmNuclearForm.h"
#include "rolls/store/RollLog.h"
#include "rolls/ui/PressKeeper.h"
#include "shell/ui/CentreOnScreen.h"
#include "shell/ui/ExitWindow.h"
#include "shell/ui/FormBuilder.h"

frmNuclear::frmNuclear(RandomSource& random, QWidget* parent)
    : QMainWindow(parent), random_(random), codes_(kNuclearForm) {
    BuildForm(*this, kNuclearForm, codes_);
    // rolls_ is made with the window as its first argument; the header says the window owns it
    // through Qt, so nothing here deletes it.
    rolls_ = new PressKeeper(*this, kNuclearTool, codes_, random_, RollLog::UserPath());
    ConnectButtons(*this, kNuclearForm, &frmNuclear::Calculate_Click, &frmNuclear::Exit_Click);
}

void frmNuclear::Form_Load() {
    CentreOnScreen(*this);
}

void frmNuclear::Calculate_Click() {
    rolls_->Press();
}

void frmNuclear::Exit_Click() {
    ExitWindow(*this);
}
