#pragma once

#include "shell/form/FormCodes.h"
#include "shell/form/FormDescription.h"
#include "shell/ui/HandlerGuard.h"

#include <QAbstractButton>
#include <QAction>
#include <QAnyStringView>
#include <QObject>
#include <QString>

#include <initializer_list>

class QMainWindow;
class QWidget;

// Builds a window from its description: its name and title, the menu bar with its menus,
// entries and separators when it has one, and the client area below it at its fixed size in the
// window's font, holding every control of the table, each made by the maker of its kind
// (FormControls.h), with its font and its place in the tab order. Controls and menu items are named
// as in the table and found by that name (FormPart).
//
// Every menu entry and option button that chooses a selection code sets it in `codes` whenever it
// is chosen, through RunGuarded: an entry takes the check mark from every other entry of its menu
// that sets the same code; an option button sets its code whenever it becomes selected, however
// that happens (a click, the keyboard, the accessible Toggle action of voice control or switch
// access, or the program), so that the code always matches the button shown as selected.
// Choosing the button that is already selected changes nothing.
void BuildForm(QMainWindow& window, const FormDescription& form, FormCodes& codes);

// The control or menu item of a built window with that name, of type Part. A name the window
// lacks is a programming error and ends the program with a message.
template <typename Part> Part* FormPart(const QObject& window, QAnyStringView name) {
    const QString wanted = name.toString();
    auto* part = window.findChild<Part*>(wanted);
    if (part == nullptr)
        qFatal("the window has no %s", qPrintable(wanted));
    return part;
}

// The handler of one control or menu entry of the table.
template <typename Window> struct HandlerOf {
    const char* name;
    void (Window::*handler)();
};

// Connects each handler to its menu entry's choice or its push button's click, run through
// RunGuarded. Entries and controls not listed, and not choosing a code, have no handler.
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

// Connects the table's calculate and exit buttons (Control::role) to those handlers, run through
// RunGuarded, whatever the buttons are named.
template <typename Window>
void ConnectButtons(Window& window, const FormDescription& form, void (Window::*calculate)(),
                    void (Window::*exit)()) {
    for (const Control& row : form.controls) {
        if (row.kind != ControlKind::PushButton || row.role == ButtonRole::None)
            continue;
        ConnectHandler(FormPart<QAbstractButton>(window, row.name), &QAbstractButton::clicked,
                       &window, row.role == ButtonRole::Calculate ? calculate : exit);
    }
}
