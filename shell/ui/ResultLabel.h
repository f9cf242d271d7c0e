#pragma once

#include <QString>

class QLabel;

// Readies a label that shows a calculation's result (Output, labelOutput). Assistive technology
// knows it by the caption it stands under followed by the result it shows ("Number of Hits 12"),
// so that a screen reader's review of the window reads the value with its caption. The user can
// select the result with the mouse (which also fills the X11
// primary selection) and copy it with the label's context menu ("Copy": the selected part, or
// the whole result when nothing is selected), yet the label never takes the keyboard focus, so
// the tab order stays as the window gives it. `announced`: whether ShowResult announces each new
// result.
void MakeResultLabel(QLabel& label, const QString& caption, bool announced);

// Shows a result in a label readied by MakeResultLabel: its text becomes `text` and its accessible
// name "<caption> <text>". An announced label's name is then announced to a screen reader
// (Announce), also when the result is the same as before. The focus stays where it is.
void ShowResult(QLabel& label, const QString& text);
