#pragma once

#include "shell/form/FormDescription.h"
#include "shell/ui/HandlerGuard.h"

#include <QAbstractButton>
#include <QAction>
#include <QObject>
#include <QString>

#include <initializer_list>

class QMainWindow;
class QWidget;

// Builds a window from its description: its name and title, the menu bar with its menus,
// entries and separators, and the client area below it at its fixed size in the window's font,
// holding every control of the table, each made by the maker of its kind (FormControls.h), with
// its font and its place in the tab order. Controls and menu items are named as in the table and
// found by that name (FormPart).
void BuildForm(QMainWindow& window, const FormDescription& form);

// The control or menu item of a built window with that name, of type Part. A name the window
// lacks is a programming error and ends the program with a message.
template <typename Part> Part* FormPart(const QObject& window, const char* name) {
    auto* part = window.findChild<Part*>(QString::fromLatin1(name));
    if (part == nullptr)
        qFatal("the window has no %s", name);
    return part;
}

// A menu entry's handler chosen through the table: marks the entry, takes the marks off every
// other entry of the same menu that sets the same code, and gives the code's new value.
Int16 ChooseEntry(const QObject& window, const FormDescription& form, const char* entry);

// The handler of one control or menu entry of the table.
template <typename Window> struct HandlerOf {
    const char* name;
    void (Window::*handler)();
};

// Connects each handler to its control or entry (a button's click, an entry's choice), run
// through RunGuarded. Entries and controls not listed have no handler.
template <typename Window>
void ConnectHandlers(Window& window, std::initializer_list<HandlerOf<Window>> handlers) {
    for (const auto& [name, handler] : handlers) {
        if (auto* entry = window.template findChild<QAction*>(QString::fromLatin1(name)))
            ConnectHandler(entry, &QAction::triggered, &window, handler);
        else
            ConnectHandler(FormPart<QAbstractButton>(window, name), &QAbstractButton::clicked,
                           &window, handler);
    }
}
