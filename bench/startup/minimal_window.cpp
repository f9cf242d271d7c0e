// The yardstick of the startup benchmark: the least a Qt Widgets program can be, one empty
// window with a title.
//   minimal_window [width height]
// The optional client size lets the benchmark compare each tool with a window of its own size,
// so that the window's pixels count the same on both sides.

#include <QApplication>
#include <QString>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    if (argc == 3) {
        window.resize(QString::fromLocal8Bit(argv[1]).toInt(),
                      QString::fromLocal8Bit(argv[2]).toInt());
    }
    window.show();
    return QApplication::exec();
}
