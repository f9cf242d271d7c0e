#pragma once

#include <QPoint>

class QWidget;

// Where the outer frame of a window goes so that it sits in the middle of its whole screen:
// CentredEdge of the screen's and the frame's width and height in twips, back in pixels, from
// the screen's top-left corner. Before the window has been shown its frame is not known and
// the client area stands in for it. Raises FloatError as CentredEdge does.
QPoint CentredPosition(const QWidget& window);

// Form_Load's centring: lays the window out at its own size and moves its outer frame to the
// middle of the screen. A window manager tells the frame's size only once the window is on the
// screen, unless asked ahead (AskFrameExtents), so the window centres by the frame it expects
// and then watches itself: as soon as it has its real frame, it centres once more by that frame
// if it differs (no visible move when the expectation held), and stops watching; it gives up a
// few seconds after the first show. Without a window manager, or on the offscreen platform,
// there is no frame and the client area is centred.
void CentreOnScreen(QWidget& window);
