#pragma once

#include "shell/form/FormCodes.h"

#include <QHash>
#include <QMainWindow>
#include <QString>

#include <string_view>

class QLineEdit;
class RandomSource;
class PressKeeper;

// The generator window, "Rodazod", built from its table (kRodazodForm): armour of the nine
// locations and the arm shield in the "Locations" frame, up to eight weapons in "Weapons", three
// items, speed, the combat bonuses and the arm-shield answer in "Other Equipment". Every text field
// is an output: Calculate overwrites them all and nothing ever reads them. The handlers are public
// so that tests can run them the way a click does.
class frmRodazod1 final : public QMainWindow {
public:
    // Builds the window with every control in its initial state; draws come from random.
    explicit frmRodazod1(RandomSource& random, QWidget* parent = nullptr);

    // Centres the window on the screen; run once before the window is first shown.
    void Form_Load();
    // Calculate: rolls a new variant, shows it in the text fields and announces it to a screen
    // reader (VariantSummary). An error ends the press where it arises and leaves what was
    // already shown, unannounced.
    void Calculate_Click();
    // End: hides the window and changes nothing else.
    void Exit_Click();
    // About: the About box.
    void mnuAbout_Click();

    // The variant shown, in a sentence (rodazod/core/VariantSummary.h): "New variant rolled:
    // 5 weapons, with an arm shield."
    QString VariantSummary() const;

private:
    QString fieldText(std::string_view field) const;

    RandomSource& random_;
    PressKeeper* rolls_ = nullptr; // the window's, through Qt
    FormCodes codes_;              // none: nothing in this window chooses a code
    QHash<QString, QLineEdit*> fields_;
};
