#include "shell/ui/Announcement.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTimer>
#include <QWidget>

#include <chrono>

namespace {

// How long a message waits before it goes out. A press can change many controls at once (a new
// variant rewrites 29 text fields, some twice), each change an event for the screen reader, and
// Orca drops notifications that arrive while more than 100 events wait in its queue. The pause
// lets it work through them first; it reads them at about one a millisecond.
constexpr std::chrono::milliseconds kPause{500};

// The object a window's announcements come from. It has no size, so that it neither shows nor
// takes a line of a screen reader's review of the window.
class NotificationArea final : public QWidget {
public:
    NotificationArea() {
        setObjectName(QStringLiteral("announcement"));
        setFixedSize(0, 0);
        setFocusPolicy(Qt::NoFocus);
        pause_.setSingleShot(true);
        pause_.setInterval(kPause);
        QObject::connect(&pause_, &QTimer::timeout, this, [this] {
            hide();
            setAccessibleName(pending_);
            show();
        });
    }

    // Sends message at the end of the pause, which starts now unless it is already running;
    // a later message in the same pause replaces it, so that only the newest one is spoken.
    void post(const QString& message) {
        pending_ = message;
        if (!pause_.isActive())
            pause_.start();
    }

private:
    QTimer pause_;
    QString pending_;
};

// Describes a NotificationArea to assistive technology by the role that makes a reader speak it
// when it appears; Qt has no other way to give a widget a role of our choice.
QAccessibleInterface* NotificationInterface(const QString& /*className*/, QObject* object) {
    if (auto* area = dynamic_cast<NotificationArea*>(object))
        return new QAccessibleWidget(area, QAccessible::Notification);
    return nullptr;
}

NotificationArea& AreaOf(QWidget& window) {
    // (NotificationArea has no meta-object of its own, so findChild cannot tell it apart.)
    for (QObject* child : window.children())
        if (auto* area = dynamic_cast<NotificationArea*>(child))
            return *area;
    // Installed late on purpose: Qt asks the factories installed last first, and the widgets'
    // own factory is installed with the application.
    static const bool installed = [] {
        QAccessible::installFactory(NotificationInterface);
        return true;
    }();
    static_cast<void>(installed);
    // Given its parent only once constructed, so that no interface is made for it (and kept)
    // while it is still a plain QWidget.
    auto* area = new NotificationArea;
    area->setParent(&window);
    return *area;
}

} // namespace

void Announce(QWidget& window, const QString& message) {
    AreaOf(window).post(message);
}
