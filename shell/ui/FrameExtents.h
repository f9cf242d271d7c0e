#pragma once

#include <QMargins>

#include <optional>

class QWidget;

// The frame that the window manager will put around a window not shown yet: its borders and
// title bar, asked for ahead of mapping (_NET_REQUEST_FRAME_EXTENTS on X11), so that the window
// can be centred by its outer frame before it first appears. Creates the window's native window
// if it has none. Gives nothing on other window systems, without a window manager that answers
// such requests, or when the answer does not come within a fraction of a second.
std::optional<QMargins> AskFrameExtents(QWidget& window);
