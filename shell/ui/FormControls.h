#pragma once

#include "shell/form/FormDescription.h"

#include <QFont>

#include <optional>

class OptionButton;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// One maker per kind of control: each creates the control of a table row in its container,
// named and placed in its box, with its caption, alignment, colours, accessible name and
// picture. Whatever every control of a kind does in all three windows belongs here, once.
// A control given a font takes it before it lays out any text (each new font means laying the
// text out again); one given none inherits its container's.
using ControlFont = std::optional<QFont>;

QGroupBox* MakeFrame(const Control& row, QWidget& container, const ControlFont& font);
// A label; one that shows the result is readied by MakeResultLabel under its accessible name.
QLabel* MakeLabel(const Control& row, QWidget& container, const ControlFont& font);
// A single-line field that takes text of any length: QLineEdit would otherwise cut what is
// typed, pasted or written into it at 32767 characters.
QLineEdit* MakeTextField(const Control& row, QWidget& container, const ControlFont& font);
// A push button that Return presses while it has the focus, as Space does (PressOnReturn), and
// that never acts as the window's default button: Return in a text field presses nothing.
QPushButton* MakePushButton(const Control& row, QWidget& container, const ControlFont& font);
OptionButton* MakeOptionButton(const Control& row, QWidget& container, const ControlFont& font);
// A picture box: the picture at its own size from the top-left corner; it takes the focus in its
// turn, like the other tab stops.
QLabel* MakePicture(const Control& row, QWidget& container, const ControlFont& font);

// The control of any kind, by the maker of its kind.
QWidget* MakeControl(const Control& row, QWidget& container, const ControlFont& font);

// The toolkit's font for a table's font; a font without a family is the window's, kWindowFont.
QFont FontOf(const Font& font);
