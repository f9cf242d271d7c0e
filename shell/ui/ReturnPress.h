#pragma once

class QPushButton;

// Makes Return (and Enter) press `button` while it has the focus, as Space does, the way push
// buttons behave on every desktop. The button does not become the window's default: Return
// pressed elsewhere, in a text field say, still presses nothing. Held down, the key presses the
// button once.
void PressOnReturn(QPushButton& button);
