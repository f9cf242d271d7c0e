// The yardsticks of the startup benchmark: the least a Qt Widgets program can be.
//   minimal_window [WIDTH HEIGHT [--text]]
// Without --text, one empty plain window with a title; it draws no text, so it never starts the
// font system. With --text, a main window with a menu bar, a label, a push button and a text
// field: the least a window that shows text has, and so what the font system costs.
// WIDTH and HEIGHT set the client size (below the menu bar), so that each tool is compared with a
// window of its own size and the window's pixels count the same on both sides.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <cstring>

namespace {

QSize ClientSize(int argc, char** argv) {
    if (argc < 3) {
        return {400, 300};
    }
    return {QString::fromLocal8Bit(argv[1]).toInt(), QString::fromLocal8Bit(argv[2]).toInt()};
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QSize size = ClientSize(argc, argv);
    if (argc == 4 && std::strcmp(argv[3], "--text") == 0) {
        QMainWindow window;
        window.setWindowTitle(QStringLiteral("Minimal"));
        auto* area = new QWidget;
        area->setFixedSize(size);
        window.setCentralWidget(area);
        window.menuBar()->addMenu(QStringLiteral("&About"));
        (new QLabel(QStringLiteral("Label"), area))->setGeometry(8, 8, 120, 17);
        (new QPushButton(QStringLiteral("Button"), area))->setGeometry(8, 32, 80, 33);
        (new QLineEdit(QStringLiteral("0"), area))->setGeometry(8, 72, 80, 33);
        window.show();
        return QApplication::exec();
    }
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    window.resize(size);
    window.show();
    return QApplication::exec();
}
