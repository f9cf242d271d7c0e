#pragma once

#include "missiles/core/SelectionCodes.h"
#include "shell/core/Integer16.h"

#include <QMainWindow>

class QLabel;
class QLineEdit;
class QPushButton;
class RandomSource;

// The missile calculator's window, "Jamming", built from its table (kMissilesForm): the volley
// size in txtInput, the missile type from four option buttons, the attack mode and the target's
// jamming from two menus, and the number of hits in Output. The handlers are public so that
// tests can run them the way a click does.
class frmMissiles final : public QMainWindow {
public:
    // Builds the window with every control in its initial state; draws come from random.
    explicit frmMissiles(RandomSource& random, QWidget* parent = nullptr);

    // The three selections of the volley (0 until the user chooses).
    Int16 AttackMode() const { return attackMode_; }
    Int16 JammingType() const { return jammingType_; }
    Int16 MissileType() const { return missileType_; }

    // Centres the window on the screen; run once before the window is first shown.
    void Form_Load();
    // Calculate: resolves the volley typed in txtInput and shows the hits in Output, with how
    // they came about in its tooltip. On OverflowError Output keeps its caption and tooltip and
    // the error goes on to the caller.
    void Command1_Click();
    // Exit: hides the window and changes nothing else.
    void Command2_Click();
    // Help > About: the About box.
    void mnuAbout_Click();

    // Attack menu: sets AttackMode and marks the chosen entry only.
    void mnuNormal_Click();
    void mnuRandom_Click();

    // Jamming Type menu: sets JammingType and marks the chosen entry only.
    void mnuHalvor_Click();
    void mnuMeridian_Click();
    void mnuTessin_Click();
    void mnuVorrakaiA_Click();
    void mnuVorrakaiB_Click();
    void mnuMasters_Click();
    void mnuNone_Click();

    // Missile type option buttons: set MissileType to the button's number.
    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void Option4_Click();

private:
    RandomSource& random_;
    Int16 attackMode_ = Attack::NotChosen;
    Int16 jammingType_ = Jamming::None;
    Int16 missileType_ = Missile::NotChosen;

    QLineEdit* txtInput = nullptr;
    QPushButton* Command1 = nullptr;
    QLabel* Output = nullptr;
};
