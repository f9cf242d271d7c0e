#pragma once

#include "missiles/core/SelectionCodes.h"
#include "shell/core/Integer16.h"

#include <QMainWindow>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class RandomSource;

// The missile calculator's window, "Jamming": the volley size in txtInput, the missile type from
// four option buttons, the attack mode and the target's jamming from two menus, and the number
// of hits in Output. The handlers are public so that tests can run them the way a click does.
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
    void createMenus();
    void createControls();
    void connectHandlers();
    void markAttack(const QAction* chosen);
    void markJamming(const QAction* chosen);

    RandomSource& random_;
    Int16 attackMode_ = 0;
    Int16 jammingType_ = 0;
    Int16 missileType_ = 0;

    QMenu* mnuAttack = nullptr;
    QAction* mnuNormal = nullptr;
    QAction* mnuRandom = nullptr;
    QMenu* mnuJamming = nullptr;
    QAction* mnuHalvor = nullptr;
    QAction* mnuMeridian = nullptr;
    QAction* mnuTessin = nullptr;
    QAction* mnuVorrakaiA = nullptr;
    QAction* mnuVorrakaiB = nullptr;
    QAction* mnuMasters = nullptr;
    QAction* mnuNone = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuComments = nullptr;
    QAction* mnuAbout = nullptr;

    QLabel* Label1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QRadioButton* Option4 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLineEdit* txtInput = nullptr;
    QPushButton* Command1 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QPushButton* Command2 = nullptr;
    QLabel* Output = nullptr;
    QLabel* Picture1 = nullptr;
};
