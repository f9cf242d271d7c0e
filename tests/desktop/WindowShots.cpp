// Saves a picture of each program's window as the user sees it, for looking at by eye: at the
// screen's scale factor (set QT_SCALE_FACTOR), under the desktop's own palette or a dark one.
//
//     window_screenshots <folder> <suffix> [dark]
//
// writes <folder>/missiles<suffix>.png, nuclear<suffix>.png and rodazod<suffix>.png. Run by
// tools/screenshots.sh.

#include "rodazod/ui/frmRodazod1.h"
#include "shell/core/SystemRandom.h"
#include "tests/desktop/DarkPalette.h"
#include "tests/desktop/ProgramWindows.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

namespace {

// Shows the window, lets it lay itself out and paint, and saves what it shows.
bool Save(QWidget& window, const QString& path) {
    window.show();
    QApplication::processEvents();
    const QPixmap shot = window.grab();
    window.hide();
    if (!shot.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    QTextStream(stdout) << path << ": " << shot.width() << " x " << shot.height() << " pixels at "
                        << shot.devicePixelRatio() << "x\n";
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: window_screenshots <folder> <suffix> [dark]\n");
        return 2;
    }
    const QDir folder(arguments.at(1));
    const QString suffix = arguments.at(2);
    if (arguments.size() > 3 && arguments.at(3) == QStringLiteral("dark"))
        UseDarkPalette();

    // A fixed seed: the pictures repeat from run to run, so two builds compare pixel for pixel.
    SystemRandom random = SystemRandom::Reproducible(1);
    bool saved = true;
    for (const QString& program : kPrograms) {
        const auto window = MakeProgramWindow(program, random);
        // A rolled variant fills every field, as the user sees the window most of the time.
        if (auto* generator = dynamic_cast<frmRodazod1*>(window.get()))
            generator->Calculate_Click();
        saved = Save(*window, folder.filePath(program + suffix + QStringLiteral(".png"))) && saved;
    }
    return saved ? 0 : 1;
}
