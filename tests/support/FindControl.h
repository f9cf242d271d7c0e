#pragma once

#include "shell/ui/FormBuilder.h"

#include <QAnyStringView>
#include <QObject>

// The control, menu or menu entry of a window with that objectName and of type Control
// (FormPart). A name the window lacks ends the test at once, naming what was missing.
template <typename Control> Control* Find(const QObject& window, QAnyStringView name) {
    return FormPart<Control>(window, name);
}
