// Presses Calculate on each of the three windows many times over, the way a click does (the
// button's signal, through the handler guard), and prints the process's resident memory at
// checkpoints. bench/endurance.sh runs it in a leak-checking build and judges the figures.
//
//   endurance_driver [PRESSES]      (default 30000 per window; run with QT_QPA_PLATFORM=offscreen)
//
// Output, one line per checkpoint:  <window> <presses> <resident KiB> <shown result>

#include "missiles/ui/frmMissiles.h"
#include "nuclear/ui/frmNuclear.h"
#include "rodazod/ui/frmRodazod1.h"
#include "shell/core/SystemRandom.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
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

// Clicks Calculate presses times, letting the event loop paint every hundred presses, and
// prints a line at the first press, at 1/30, 1/3 and all of the presses. result names the
// control whose text shows the last result.
template <typename Result>
void Endure(const char* name, QWidget& window, const char* result, int presses) {
    window.show();
    auto* calculate = Find<QPushButton>(window, "Command1");
    auto* shown = Find<Result>(window, result);
    const std::set<int> checkpoints{1, presses / 30, presses / 3, presses};
    for (int press = 1; press <= presses; ++press) {
        calculate->click();
        if (press % 100 == 0)
            QApplication::processEvents();
        if (checkpoints.contains(press)) {
            std::printf("%-9s %6d %8ld KiB  %s\n", name, press, ResidentKiB(),
                        qPrintable(shown->text()));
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

    {
        // A random attack on a jammed target runs both draw loops on every press.
        frmMissiles missiles(random);
        Find<QLineEdit>(missiles, "txtInput")->setText(QStringLiteral("100"));
        Find<QAction>(missiles, "mnuRandom")->trigger();
        Find<QAction>(missiles, "mnuMeridian")->trigger();
        Find<QRadioButton>(missiles, "Option2")->click();
        Endure<QLabel>("missiles", missiles, "Output", presses);
    }
    {
        frmNuclear nuclear(random);
        Find<QLineEdit>(nuclear, "txtYield")->setText(QStringLiteral("20"));
        Find<QLineEdit>(nuclear, "txtRange")->setText(QStringLiteral("1000"));
        Find<QAction>(nuclear, "mnuAtmosphere")->trigger();
        Endure<QLabel>("nuclear", nuclear, "labelOutput", presses);
    }
    {
        frmRodazod1 rodazod(random);
        Endure<QLineEdit>("rodazod", rodazod, "txtWeapon1", presses);
    }
    return 0;
}
