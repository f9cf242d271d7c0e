#pragma once

class QWidget;

// Form_Load's centring: lays the window out at its own size and puts its outer frame, title bar
// and borders included, in the middle of its screen, by CentredEdge of the screen's and the
// frame's width and height in twips. Without a window manager, or on the offscreen platform,
// there is no frame and the client area is centred. Raises FloatError as CentredEdge does.
void CentreOnScreen(QWidget& window);
