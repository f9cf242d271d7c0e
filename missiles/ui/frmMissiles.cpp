/*
 * Sets up the missile calculator's window. The constructor builds it from kMissilesForm into
 * codes_, then hands Calculate presses to a PressKeeper that holds the tool, those codes, the
 * random source and the user's roll log path. Each handler only passes its click on to a shell
 * routine.
 */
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
    ConnectButtons(*this, kMissilesForm, &frmMissiles::Calculate_Click, &frmMissiles::Exit_Click);
    ConnectHandlers<frmMissiles>(*this, {{"mnuAbout", &frmMissiles::mnuAbout_Click}});
}

void frmMissiles::Form_Load() {
    CentreOnScreen(*this);
}

// The press itself runs in PressKeeper, which already holds the tool, the selection codes and the
// random source.
void frmMissiles::Calculate_Click() {
    rolls_->Press();
}

void frmMissiles::Exit_Click() {
    ExitWindow(*this);
}

// mnuAbout is the only menu entry given a handler in the constructor.
void frmMissiles::mnuAbout_Click() {
    ShowAbout();
}
