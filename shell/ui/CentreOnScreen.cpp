#include "shell/ui/CentreOnScreen.h"

#include "shell/ui/CentredEdge.h"
#include "shell/ui/HandlerGuard.h"
#include "shell/ui/Twips.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QScreen>
#include <QWidget>

namespace {

constexpr char kWatcherName[] = "FrameCentring";

// Watches a window until its frame is known, then centres it by the frame and removes itself.
class FrameCentring final : public QObject {
public:
    explicit FrameCentring(QWidget& window) : QObject(&window), window_(window) {
        setObjectName(QString::fromLatin1(kWatcherName));
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &window_)
            return false;
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
            if (window_.frameGeometry().size() != window_.geometry().size()) {
                RunGuarded([this] { window_.move(CentredPosition(window_)); });
                deleteLater();
                window_.removeEventFilter(this);
            }
            break;
        case QEvent::Hide:
            if (window_.isHidden()) {
                // The window was hidden for good before its frame showed up: nothing to correct.
                window_.removeEventFilter(this);
                deleteLater();
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    QWidget& window_;
};

} // namespace

QPoint CentredPosition(const QWidget& window) {
    const QScreen* screen = window.screen();
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    const QRect whole = screen != nullptr ? screen->geometry() : QRect();
    const QSize outer = window.frameGeometry().size();
    const float left = CentredEdge(TwipsFromPixels(whole.width()), TwipsFromPixels(outer.width()));
    const float top = CentredEdge(TwipsFromPixels(whole.height()), TwipsFromPixels(outer.height()));
    return whole.topLeft() + QPoint(PixelsFromTwips(left), PixelsFromTwips(top));
}

void CentreOnScreen(QWidget& window) {
    window.move(CentredPosition(window));
    if (window.findChild<QObject*>(QString::fromLatin1(kWatcherName), Qt::FindDirectChildrenOnly) ==
        nullptr)
        new FrameCentring(window);
}
