#pragma once

#include <functional>

class QWidget;

// Runs action once, when the window that holds `widget` (the widget itself, if it is a window) is
// first exposed on the screen: at once if it already is, otherwise from the window's first Expose
// event, after which nothing is left watching. A window not yet shown is first watched for its
// show, by which it has a native window to be exposed. Uses no timer. By its first exposure a
// window manager has framed the window and mapped it, so what is done then neither holds the
// window back nor misses the frame. Run at once, action is the caller's to guard; run from the
// event loop, it goes through the handler guard.
void AtFirstExposure(QWidget& widget, std::function<void()> action);
