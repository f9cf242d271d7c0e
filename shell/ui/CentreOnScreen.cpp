#include "shell/ui/CentreOnScreen.h"

#include "shell/core/CentredEdge.h"
#include "shell/ui/FirstExposure.h"
#include "shell/ui/Twips.h"

#include <QGuiApplication>
#include <QLayout>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

// The window frame's borders and title bar as the window system knows them now; none before
// the window manager has framed the window, or without one.
QMargins FrameMargins(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    return handle != nullptr ? handle->frameMargins() : QMargins();
}

// Centres the window's outer frame, taken to have the given borders. The frame is what the user
// sees as the window: its title bar makes it taller than the client area, so a client area
// centred alone would leave the frame half a title bar too low.
void CentreFrame(QWidget& window, const QMargins& frame) {
    const QScreen* screen = window.screen();
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    const QRect whole = screen != nullptr ? screen->geometry() : QRect();
    const QSize outer = window.size().grownBy(frame);
    const float left = CentredEdge(TwipsFromPixels(whole.width()), TwipsFromPixels(outer.width()));
    const float top = CentredEdge(TwipsFromPixels(whole.height()), TwipsFromPixels(outer.height()));
    const QPoint corner = whole.topLeft() + QPoint(PixelsFromTwips(left), PixelsFromTwips(top));
    // A window is placed by its client area, inside the frame's borders.
    const QRect client(corner + QPoint(frame.left(), frame.top()), window.size());
    if (client != window.geometry())
        window.setGeometry(client);
}

} // namespace

void CentreOnScreen(QWidget& window) {
    // Before the first show the window has not taken its laid-out size yet.
    if (QLayout* layout = window.layout())
        layout->activate();
    window.winId(); // the native window, which reports the frame
    CentreFrame(window, FrameMargins(window));
    // A window manager tells a window's frame only once it has framed the window, which it does
    // on the first show: centre once more by that frame.
    AtFirstExposure(window, [&window] {
        const QMargins frame = FrameMargins(window);
        if (!frame.isNull())
            CentreFrame(window, frame);
    });
}
