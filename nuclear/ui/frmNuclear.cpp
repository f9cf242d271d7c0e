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
    rolls_ = new PressKeeper(*this, kNuclearTool, codes_, random_, RollLog::UserPath());
    ConnectHandlers<frmNuclear>(*this, {{"Command1", &frmNuclear::Command1_Click},
                                        {"Command2", &frmNuclear::Command2_Click}});
}

void frmNuclear::Form_Load() {
    CentreOnScreen(*this);
}

void frmNuclear::Command1_Click() {
    rolls_->Press();
}

void frmNuclear::Command2_Click() {
    ExitWindow(*this);
}
