#include "tools/paint_resources/WindowIcon.h"

#include <QColor>
#include <QPainter>
#include <QRect>

#include <algorithm>
#include <cmath>

void paintWindowIcon(QPainter& painter, int size) {
    const double scale = size / 32.0;
    const int border = std::max(1, static_cast<int>(std::lround(scale)));
    // A rectangle of the 32-unit grid in whole device pixels.
    const auto snap = [scale](double left, double top, double right, double bottom) {
        const int l = static_cast<int>(std::lround(left * scale));
        const int t = static_cast<int>(std::lround(top * scale));
        return QRect(l, t, static_cast<int>(std::lround(right * scale)) - l,
                     static_cast<int>(std::lround(bottom * scale)) - t);
    };
    const QColor outline(28, 32, 40);

    const QRect frame = snap(2, 4, 30, 28);
    painter.fillRect(frame.translated(border, border), QColor(0, 0, 0, 60)); // drop shadow
    painter.fillRect(frame, outline);
    const QRect inside = frame.adjusted(border, border, -border, -border);
    painter.fillRect(inside, QColor(250, 250, 250));

    const QRect title(inside.topLeft(), QPoint(inside.right(), snap(0, 0, 0, 10).bottom()));
    painter.fillRect(title, QColor(0, 224, 240));
    painter.fillRect(QRect(title.left(), title.bottom() + 1, title.width(), border), outline);

    // At 16 px the close box and the button would be dark blots: leave them out there.
    const bool detailed = size >= 32;
    if (detailed) {
        // The close box at the right of the title bar.
        const QRect close = snap(24, 6, 28, 9);
        painter.fillRect(close, outline);
        painter.fillRect(close.adjusted(border, border, -border, -border), QColor(200, 204, 210));
    }

    // Two lines of text and, where there is room, a button in the window's body.
    const QColor ink(150, 156, 166);
    painter.fillRect(snap(6, 14, 20, 16), ink);
    painter.fillRect(snap(6, 18, 24, 20), ink);
    if (detailed) {
        const QRect button = snap(17, 22, 26, 26);
        painter.fillRect(button, outline);
        painter.fillRect(button.adjusted(border, border, -border, -border), QColor(214, 218, 224));
    }
}
