#pragma once

#include <QPoint>

class QWidget;

// Where the outer frame of a window goes so that it sits in the middle of its whole screen:
// CentredEdge of the screen's and the frame's width and height in twips, back in pixels, from
// the screen's top-left corner. Before the window has been shown its frame is not known and
// the client area stands in for it. Raises FloatError as CentredEdge does.
QPoint CentredPosition(const QWidget& window);

// Form_Load's centring: moves the window's outer frame to CentredPosition. A window manager
// only tells the frame's size once the window is on the screen, so the window also watches
// itself: the first time its frame turns out larger than its client area, it centres once more
// with the frame's true size (and then stops watching). Without a window manager, or on the
// offscreen platform, the frame never differs and the client area stays centred.
void CentreOnScreen(QWidget& window);
