#pragma once

#include <QString>

class QLabel;
class QWidget;

// Readies a label that shows a calculation's result (Output, labelOutput). Assistive technology
// knows it by `name`, the caption it stands under ("Number of Hits"), and reads the result shown
// as its description. The user can select the result with the mouse (which also fills the X11
// primary selection) and copy it with the label's context menu ("Copy": the selected part, or
// the whole result when nothing is selected), yet the label never takes the keyboard focus, so
// the tab order stays as the window gives it.
void MakeResultLabel(QLabel& label, const QString& name);

// Shows a result in a label readied by MakeResultLabel and announces it. The label's text and
// its description become `text`. A screen reader such as Orca only speaks changes of the control
// that has the keyboard focus, and a label never has it, so the control the user pressed to get
// the result (`pressed`, the Calculate button, which keeps the focus after a press) is described
// as "<name>: <text>"; the description is cleared first, so that the same result shown twice is
// announced twice.
void ShowResult(QLabel& label, const QString& text, QWidget& pressed);
