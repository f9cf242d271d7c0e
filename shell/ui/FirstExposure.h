#pragma once

#include <functional>

class QWidget;

// Runs action once, when the window is first exposed on the screen: at once if it already is,
// otherwise from the window's first Expose event, after which nothing is left watching. Uses no
// timer. By its first exposure a window manager has framed the window and mapped it, so what is
// done then neither holds the window back nor misses the frame. Run at once, action is the
// caller's to guard; run from the event loop, it goes through the handler guard.
void AtFirstExposure(QWidget& window, std::function<void()> action);
