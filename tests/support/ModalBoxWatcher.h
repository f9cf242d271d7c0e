#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

// What one modal message box showed before the watcher dismissed it.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttonCount = 0;
};

// Runs an action that may open modal boxes without letting a test hang on one: a short timer
// finds each box (QApplication::activeModalWidget()), records what it shows and dismisses it
// with its OK button (any other modal widget is closed). Returns every box seen, in order; a
// test that expects a box checks that exactly one came, and fails if none did.
//
//     const auto boxes = RunWatchingBoxes([&] { window.mnuAbout_Click(); });
//     QCOMPARE(boxes.size(), 1u);
inline std::vector<SeenBox> RunWatchingBoxes(const std::function<void()>& action) {
    std::vector<SeenBox> seen;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, &watch, [&seen] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr)
            return;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            seen.push_back({box->windowTitle(), box->text(), box->icon(),
                            static_cast<int>(box->buttons().size())});
            if (QAbstractButton* ok = box->button(QMessageBox::Ok))
                ok->click();
            else
                box->reject();
        } else {
            seen.push_back({modal->windowTitle(), QString(), QMessageBox::NoIcon, 0});
            modal->close();
        }
    });
    watch.start();
    action();
    watch.stop();
    return seen;
}
