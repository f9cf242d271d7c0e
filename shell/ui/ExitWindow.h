#pragma once

#include <QWidget>

// The exit button's work (ButtonRole::Exit, Exit_Click in every window): hides the window and
// nothing else. Texts, results and selections stay as they are; nothing shows the window again.
// Ending the program is the program start's business (RunProgram), not the window's.
inline void ExitWindow(QWidget& window) {
    window.hide();
}
