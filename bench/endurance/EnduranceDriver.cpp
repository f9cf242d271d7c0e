// Presses Calculate on each tool's window many times over, the way a click does (the button's
// signal, through the handler guard), and prints the process's resident memory at checkpoints.
// Every tool of the registry, its inputs set to their examples first (the typical press of
// tools.json). bench/endurance.sh runs it in a leak-checking build and judges the figures.
//
//   endurance_driver [PRESSES]      (default 30000 per window; run with QT_QPA_PLATFORM=offscreen)
//
// Output, one line per checkpoint:  <window> <presses> <resident KiB> <shown result>

#include "shell/core/SystemRandom.h"
#include "shell/form/ToolRegistry.h"
#include "shell/ui/WindowRegistry.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string_view>
#include <unistd.h>

namespace {

// The resident set of this process in KiB, from /proc/self/statm (second field, in pages).
long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

template <typename Child> Child* Find(QWidget& window, const char* name) {
    auto* child = window.findChild<Child*>(QString::fromLatin1(name));
    if (child == nullptr) {
        std::fprintf(stderr, "endurance: no control %s\n", name);
        std::exit(2);
    }
    return child;
}

// Sets each input of the tool's window to its example: a text into its text field, a code by
// choosing the menu entry or option button that selects it.
void SetExamples(const Tool& tool, QWidget& window) {
    for (const ToolInput& input : tool.inputs) {
        if (input.codes == nullptr) {
            Find<QLineEdit>(window, input.field)->setText(QString::fromUtf8(input.example));
            continue;
        }
        for (const Code& code : input.codes->codes) {
            if (std::string_view(code.commandName) != input.example)
                continue;
            if (auto* entry = window.findChild<QAction*>(QString::fromLatin1(code.entry)))
                entry->trigger();
            else
                Find<QAbstractButton>(window, code.entry)->click();
        }
    }
}

// The control that shows the press's result: the first result label, or else the first text
// field that is not an input (the generator's fields).
const char* ResultControl(const Tool& tool) {
    for (const Control& control : tool.form.controls)
        if (control.showsResult)
            return control.name;
    for (const Control& control : tool.form.controls) {
        bool input = false;
        for (const ToolInput& toolInput : tool.inputs)
            input = input || (toolInput.field != nullptr &&
                              std::string_view(toolInput.field) == control.name);
        if (control.kind == ControlKind::TextField && !input)
            return control.name;
    }
    return nullptr;
}

// Clicks Calculate presses times, letting the event loop paint every hundred presses, and
// prints a line at the first press, at 1/30, 1/3 and all of the presses, with the text the
// result control shows.
void Endure(const char* name, QWidget& window, const char* result, int presses) {
    window.show();
    auto* calculate = Find<QPushButton>(window, "Command1");
    const QObject* shown = result != nullptr ? Find<QWidget>(window, result) : nullptr;
    const std::set<int> checkpoints{1, presses / 30, presses / 3, presses};
    for (int press = 1; press <= presses; ++press) {
        calculate->click();
        if (press % 100 == 0)
            QApplication::processEvents();
        if (checkpoints.contains(press)) {
            const QString text = shown != nullptr ? shown->property("text").toString() : QString();
            std::printf("%-9s %6d %8ld KiB  %s\n", name, press, ResidentKiB(), qPrintable(text));
            std::fflush(stdout);
        }
    }
    window.hide();
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const int presses = argc > 1 ? std::atoi(argv[1]) : 30000;
    if (presses < 1) {
        std::fprintf(stderr, "usage: %s [PRESSES]\n", argv[0]);
        return 2;
    }
    SystemRandom random;
    for (const Tool* tool : Tools()) {
        const std::unique_ptr<QMainWindow> window = MakeWindow(*tool, random);
        SetExamples(*tool, *window);
        Endure(tool->name, *window, ResultControl(*tool), presses);
    }
    return 0;
}
