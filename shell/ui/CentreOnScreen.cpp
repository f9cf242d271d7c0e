#include "shell/ui/CentreOnScreen.h"

#include "shell/ui/CentredEdge.h"
#include "shell/ui/FrameExtents.h"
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

// Where the frame's top-left corner goes for a frame with the given borders.
QPoint CentredCorner(const QWidget& window, const QMargins& frame) {
    const QScreen* screen = window.screen();
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    const QRect whole = screen != nullptr ? screen->geometry() : QRect();
    const QSize outer = window.size().grownBy(frame);
    const float left = CentredEdge(TwipsFromPixels(whole.width()), TwipsFromPixels(outer.width()));
    const float top = CentredEdge(TwipsFromPixels(whole.height()), TwipsFromPixels(outer.height()));
    return whole.topLeft() + QPoint(PixelsFromTwips(left), PixelsFromTwips(top));
}

// Centres the window's outer frame, taken to have the given borders.
void CentreFrame(QWidget& window, const QMargins& frame) {
    const QPoint corner = CentredCorner(window, frame);
    if (!window.testAttribute(Qt::WA_WState_Created)) {
        window.move(corner); // before creation a window's position is its frame's
        return;
    }
    // Once created, a window is placed by its client area, inside the frame's borders.
    const QRect client(corner + QPoint(frame.left(), frame.top()), window.size());
    if (client != window.geometry())
        window.setGeometry(client);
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
                RunGuarded([this] { CentreFrame(window_, FrameMargins(window_)); });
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
    return CentredCorner(window, FrameMargins(window));
}

void CentreOnScreen(QWidget& window) {
    // Before the first show the window has not taken its laid-out size yet.
    if (QLayout* layout = window.layout())
        layout->activate();
    const QMargins known = FrameMargins(window);
    CentreFrame(window, known.isNull() ? AskFrameExtents(window).value_or(QMargins()) : known);
    if (window.findChild<QObject*>(QString::fromLatin1(kWatcherName), Qt::FindDirectChildrenOnly) ==
        nullptr)
        new FrameCentring(window);
}
