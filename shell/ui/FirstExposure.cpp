#include "shell/ui/FirstExposure.h"

#include "shell/ui/HandlerGuard.h"

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace {

class FirstExposure final : public QObject {
public:
    FirstExposure(QWidget& window, std::function<void()> action)
        : QObject(&window), window_(*window.windowHandle()), action_(std::move(action)) {
        window_.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && window_.isExposed()) {
            watched->removeEventFilter(this);
            deleteLater();
            RunGuarded(action_);
        }
        return false;
    }

private:
    QWindow& window_;
    std::function<void()> action_;
};

} // namespace

void AtFirstExposure(QWidget& window, std::function<void()> action) {
    const QWindow* handle = window.windowHandle();
    if (handle == nullptr || handle->isExposed())
        action();
    else
        new FirstExposure(window, std::move(action));
}
