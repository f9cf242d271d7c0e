#pragma once

#include "shell/core/MessageTexts.h"

#include <QMetaObject>
#include <QObject>

#include <functional>

// Every handler that a signal runs goes through RunGuarded, so that no exception ever reaches
// Qt's event loop and an error in one action leaves the program usable for the next.

// Clears the floating-point flags (stale signals from the toolkit must not fire a check), then
// runs the handler. OverflowError, FloatError and any other exception leaving it end the action:
// what the handler already wrote stays, and the error is reported in a stop message box
// (ShowMessage) in the plain words of MessageTexts.h. Never throws.
void RunGuarded(const std::function<void()>& handler) noexcept;

// Connects a signal to a window's handler, run through RunGuarded. The receiver is the context
// object: the connection ends with it. The signal's arguments are not passed on; handlers read
// what they need from the controls.
template <typename Sender, typename Signal, typename Receiver>
QMetaObject::Connection ConnectHandler(const Sender* sender, Signal signal, Receiver* receiver,
                                       void (Receiver::*handler)()) {
    return QObject::connect(sender, signal, receiver,
                            [receiver, handler] { RunGuarded([&] { (receiver->*handler)(); }); });
}
