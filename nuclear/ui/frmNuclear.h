#pragma once

#include "nuclear/core/BlastLocation.h"
#include "shell/core/Integer16.h"
#include "shell/form/FormCodes.h"

#include <QMainWindow>

class RandomSource;
class PressKeeper;

// The nuclear calculator's window, "Nuclear Weapons", built from its table (kNuclearForm): the
// yield and the range in two text fields, the blast location from the Location menu, and the damage
// in labelOutput. The Location menu sets the code by itself (BuildForm); the handlers are public
// so that tests can run them the way a click does.
class frmNuclear final : public QMainWindow {
public:
    // Builds the window with every control in its initial state; draws come from random.
    explicit frmNuclear(RandomSource& random, QWidget* parent = nullptr);

    // Where the blast happens: Location::Space (also before any choice) or Location::Atmosphere.
    Int16 BlastLocation() const { return codes_.Value(kLocationCodes); }

    // Centres the window on the screen; run once before the window is first shown.
    void Form_Load();
    // Calculate: shows the damage for the typed yield and range in labelOutput, with how it came
    // about in its tooltip, or a stop message when either is missing. On a message or an error
    // (FloatError, shown in a stop message) labelOutput keeps its caption and tooltip.
    void Calculate_Click();
    // End: hides the window and changes nothing else.
    void Exit_Click();

private:
    RandomSource& random_;
    PressKeeper* rolls_ = nullptr; // the window's, through Qt
    FormCodes codes_;
};
