#pragma once

#include "shell/core/SystemRandom.h"

#include <QApplication>
#include <QIcon>

#include <functional>

class QWidget;

// The icon that all three programs and their windows carry.
QIcon ProgramIcon();

// Brings up a program's one window and runs the event loop: sets the program icon, runs the
// window's load handler once through RunGuarded, shows the window and returns the event loop's
// exit code. The program ends when the window is closed from its frame, or once it has been
// hidden (the exit button), since nothing can show it again.
int RunWindowProgram(QApplication& application, QWidget& window,
                     const std::function<void()>& formLoad);

// A whole program: its QApplication, its one random generator, its one window of type Window
// (constructed from that generator, with a public Form_Load), run by RunWindowProgram.
// Command-line arguments are handed to QApplication only; the program itself ignores them.
template <typename Window> int RunProgram(int& argc, char** argv) {
    QApplication application(argc, argv);
    SystemRandom random;
    Window window(random);
    return RunWindowProgram(application, window, [&window] { window.Form_Load(); });
}
