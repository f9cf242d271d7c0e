/*
 * Puts off an action until a window is first exposed, using an event filter that is parented to
 * the window and so goes with it. The filter watches the widget until a Show event finds a native
 * window, then moves to that QWindow and waits for an Expose with isExposed true. It then removes
 * itself, schedules its own deletion and runs the action through RunGuarded.
 */
#include "shell/ui/FirstExposure.h"

#include "shell/ui/HandlerGuard.h"

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace {

// Watches a window for its show, while it has no native window yet, then that native window for
// its first exposure.
class FirstExposure final : public QObject {
public:
    FirstExposure(QWidget& window, std::function<void()> action)
        : QObject(&window), window_(window), action_(std::move(action)) {
        if (QWindow* handle = window.windowHandle())
            handle->installEventFilter(this);
        else
            window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_) {
            if (event->type() == QEvent::Show && window_.windowHandle() != nullptr) {
                window_.removeEventFilter(this);
                window_.windowHandle()->installEventFilter(this);
            }
        } else if (event->type() == QEvent::Expose && window_.windowHandle()->isExposed()) {
            watched->removeEventFilter(this);
            // Uses deleteLater rather than delete, because the object is still inside its own
            // eventFilter call.
            deleteLater();
            RunGuarded(action_);
        }
        // Returns false, so the watched object still receives every event it would without the
        // watcher.
        return false;
    }

private:
    QWidget& window_;
    std::function<void()> action_;
};

} // namespace

void AtFirstExposure(QWidget& widget, std::function<void()> action) {
    QWidget& window = *widget.window();
    const QWindow* handle = window.windowHandle();
    if (handle != nullptr && handle->isExposed())
        action();
    else
        new FirstExposure(window, std::move(action));
}
