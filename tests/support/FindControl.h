#pragma once

#include <QAnyStringView>
#include <QObject>
#include <QString>
#include <QtGlobal>

// The control, menu or menu entry of a window with that objectName and of type Control. A name
// the window lacks ends the test at once, naming what was missing.
template <typename Control> Control* Find(const QObject& window, QAnyStringView name) {
    const QString wanted = name.toString();
    auto* control = window.findChild<Control*>(wanted);
    if (control == nullptr)
        qFatal("no control named %s", qPrintable(wanted));
    return control;
}
