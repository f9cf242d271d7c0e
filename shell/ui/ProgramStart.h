#pragma once

#include "shell/core/SystemRandom.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

class QWidget;

// The icon that all three programs and their windows carry.
QIcon ProgramIcon();

// Brings up a program's one window and runs the event loop: runs the window's load handler once
// through RunGuarded, shows the window, gives the program and the window the program icon once
// the window is first exposed, and returns the event loop's exit code. The program ends when the
// window is closed from its frame, or once it has been hidden (the exit button), since nothing can
// show it again.
int RunWindowProgram(QApplication& application, QWidget& window,
                     const std::function<void()>& formLoad);

// The programs draw a window and nothing else, so they need a display. Gives true when one is
// named: DISPLAY or WAYLAND_DISPLAY is set, or QT_QPA_PLATFORM chooses a platform (offscreen and
// vnc need no display). An empty variable counts as unset, as it does for the toolkit.
bool DisplayNamed();

// The one line that a program started without a display prints before it ends: that there is no
// display, the variables looked for, and how to run the program. `program` is the name of the
// program, the last part of argv[0]. tools/run prints the same line.
std::string NoDisplayLine(std::string_view program);

// A whole program: its QApplication, its one random generator, its one window of type Window
// (constructed from that generator, with a public Form_Load), run by RunWindowProgram.
// The programs take no arguments and ignore any that are given: the toolkit sees only the
// program's name, so that none of its own options (-platform, -stylesheet, ...) acts, while its
// environment variables (QT_QPA_PLATFORM, QT_SCALE_FACTOR, ...) stay in force. Without a display
// the program prints NoDisplayLine on stderr and ends with status 1 before the toolkit starts.
template <typename Window> int RunProgram(int argc, char** argv) {
    const char* name = argc > 0 && argv[0] != nullptr ? argv[0] : "";
    if (!DisplayNamed()) {
        std::fputs((NoDisplayLine(name) + '\n').c_str(), stderr);
        return 1;
    }
    // QApplication keeps both for its lifetime.
    int toolkitArgc = argc > 0 ? 1 : 0;
    char* toolkitArgv[] = {argc > 0 ? argv[0] : nullptr, nullptr};
    QApplication application(toolkitArgc, toolkitArgv);
    SystemRandom random;
    Window window(random);
    return RunWindowProgram(application, window, [&window] { window.Form_Load(); });
}
