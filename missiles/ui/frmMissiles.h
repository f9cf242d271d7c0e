#pragma once

#include "missiles/core/SelectionCodes.h"
#include "shell/core/Integer16.h"
#include "shell/form/FormCodes.h"

#include <QMainWindow>

class RandomSource;
class PressKeeper;

// The missile calculator's window, "Jamming", built from its table (kMissilesForm): the volley
// size in txtInput, the missile type from four option buttons, the attack mode and the target's
// jamming from two menus, and the number of hits in Output. The menus and option buttons set
// the selection codes by themselves (BuildForm); the handlers are public so that tests can run
// them the way a click does.
class frmMissiles final : public QMainWindow {
public:
    // Builds the window with every control in its initial state; draws come from random.
    explicit frmMissiles(RandomSource& random, QWidget* parent = nullptr);

    // The three selections of the volley (each list's start value until the user chooses).
    Int16 AttackMode() const { return codes_.Value(kAttackCodes); }
    Int16 JammingType() const { return codes_.Value(kJammingCodes); }
    Int16 MissileType() const { return codes_.Value(kMissileCodes); }

    // Centres the window on the screen; run once before the window is first shown.
    void Form_Load();
    // Calculate: resolves the volley typed in txtInput and shows the hits in Output, with how
    // they came about in its tooltip. On OverflowError Output keeps its caption and tooltip and
    // the error is shown in a stop message.
    void Calculate_Click();
    // Exit: hides the window and changes nothing else.
    void Exit_Click();
    // Help > About: the About box.
    void mnuAbout_Click();

private:
    RandomSource& random_;
    PressKeeper* rolls_ = nullptr; // the window's, through Qt
    FormCodes codes_;
};
