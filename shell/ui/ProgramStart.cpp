#include "shell/ui/ProgramStart.h"

#include "shell/ui/FirstExposure.h"
#include "shell/ui/HandlerGuard.h"

#include <QEvent>
#include <QFile>
#include <QMetaObject>
#include <QObject>
#include <QWidget>
#include <QWindow>

#include <cstdlib>

namespace {

// Ends the event loop once the watched window has been hidden for good (hide() or close(),
// not minimising).
class QuitWhenHidden final : public QObject {
public:
    explicit QuitWhenHidden(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Hide && window_.isHidden())
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                      Qt::QueuedConnection);
        return false;
    }

private:
    QWidget& window_;
};

// Gives the program and its window their icon. The window manager takes an icon whenever the
// window's icon changes, so this waits for the first exposure: reading the five pictures of the
// icon before the window is mapped would only hold the window back.
void SetProgramIcon(QWidget& window) {
    QApplication::setWindowIcon(ProgramIcon());
    window.setWindowIcon(QApplication::windowIcon());
}

bool VariableSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

} // namespace

bool DisplayNamed() {
    return VariableSet("DISPLAY") || VariableSet("WAYLAND_DISPLAY") ||
           VariableSet("QT_QPA_PLATFORM");
}

std::string NoDisplayLine(std::string_view program) {
    const auto slash = program.find_last_of('/');
    if (slash != std::string_view::npos)
        program.remove_prefix(slash + 1);
    const std::string prefix = program.empty() ? "" : std::string(program) + ": ";
    return prefix +
           "no display: neither DISPLAY nor WAYLAND_DISPLAY is set. Run it in a desktop "
           "session, over ssh -X, or headless for a test with QT_QPA_PLATFORM=offscreen or "
           "QT_QPA_PLATFORM=vnc.";
}

QIcon ProgramIcon() {
    QIcon icon;
    for (const char* path : {":/icons/icon-16.png", ":/icons/icon-32.png", ":/icons/icon-48.png",
                             ":/icons/icon-64.png", ":/icons/icon-128.png"}) {
        const QString name = QString::fromLatin1(path);
        if (QFile::exists(name))
            icon.addFile(name);
    }
    return icon;
}

int RunWindowProgram(QApplication& application, QWidget& window,
                     const std::function<void()>& formLoad) {
    RunGuarded(formLoad);
    new QuitWhenHidden(window);
    window.show();
    AtFirstExposure(window, [&window] { SetProgramIcon(window); });
    return application.exec();
}
