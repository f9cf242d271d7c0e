#include "shell/ui/CentreOnScreen.h"

#include "shell/ui/CentredEdge.h"
#include "shell/ui/HandlerGuard.h"
#include "shell/ui/Twips.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMargins>
#include <QObject>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

constexpr char kWatcherName[] = "FrameCentring";

// How long after the window first shows the frame may still turn up; a window manager tells it
// within a few hundred milliseconds, and without one it never comes.
constexpr int kFrameWaitMilliseconds = 5000;

// The window frame's borders and title bar as the window system knows them now; none before
// the window exists on the screen or without a window manager. Asked of the native window each
// time: the widget's own copy is only refreshed when the window moves or is resized, and a
// window manager may add the frame without doing either.
QMargins FrameMargins(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    return handle != nullptr ? handle->frameMargins() : QMargins();
}

// Puts the top-left corner of the window's outer frame at the given point of the screen.
void MoveFrameTo(QWidget& window, const QPoint& corner) {
    if (!window.testAttribute(Qt::WA_WState_Created)) {
        window.move(corner); // before creation a window's position is its frame's
        return;
    }
    const QMargins frame = FrameMargins(window);
    window.setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), window.size()));
}

// Watches a window from its first show until its frame is known, then centres it by the frame
// once and stops; gives up after kFrameWaitMilliseconds (no window manager, no frame).
class FrameCentring final : public QObject {
public:
    explicit FrameCentring(QWidget& window) : QObject(&window), window_(window) {
        setObjectName(QString::fromLatin1(kWatcherName));
        deadline_.setSingleShot(true);
        deadline_.setInterval(kFrameWaitMilliseconds);
        QObject::connect(&deadline_, &QTimer::timeout, this, [this] { stop(); });
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &window_)
            return false;
        if (event->type() == QEvent::Hide && window_.isHidden()) {
            stop(); // hidden for good before the frame came: nothing left to correct
        } else if (window_.isVisible()) {
            if (!waiting_) {
                waiting_ = true;
                deadline_.start();
            }
            if (!FrameMargins(window_).isNull()) {
                stop();
                RunGuarded([this] { MoveFrameTo(window_, CentredPosition(window_)); });
            }
        }
        return false;
    }

private:
    void stop() {
        deadline_.stop();
        window_.removeEventFilter(this);
        deleteLater();
    }

    QWidget& window_;
    QTimer deadline_;
    bool waiting_ = false;
};

} // namespace

QPoint CentredPosition(const QWidget& window) {
    const QScreen* screen = window.screen();
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    const QRect whole = screen != nullptr ? screen->geometry() : QRect();
    const QSize outer = window.size().grownBy(FrameMargins(window));
    const float left = CentredEdge(TwipsFromPixels(whole.width()), TwipsFromPixels(outer.width()));
    const float top = CentredEdge(TwipsFromPixels(whole.height()), TwipsFromPixels(outer.height()));
    return whole.topLeft() + QPoint(PixelsFromTwips(left), PixelsFromTwips(top));
}

void CentreOnScreen(QWidget& window) {
    // Before the first show the window has not taken its laid-out size yet.
    if (QLayout* layout = window.layout())
        layout->activate();
    MoveFrameTo(window, CentredPosition(window));
    if (window.findChild<QObject*>(QString::fromLatin1(kWatcherName), Qt::FindDirectChildrenOnly) ==
        nullptr)
        new FrameCentring(window);
}
