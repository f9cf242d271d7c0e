#pragma once

#include "shell/form/FormDescription.h"
#include "shell/ui/HandlerGuard.h"

#include <QAbstractButton>
#include <QAction>
#include <QAnyStringView>
#include <QObject>
#include <QRadioButton>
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
template <typename Part> Part* FormPart(const QObject& window, QAnyStringView name) {
    const QString wanted = name.toString();
    auto* part = window.findChild<Part*>(wanted);
    if (part == nullptr)
        qFatal("the window has no %s", qPrintable(wanted));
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

// Connects an option button to the window's handler for choosing it, run through RunGuarded.
// The handler runs whenever the button becomes selected, however that happens: a click, the
// keyboard, the accessible Toggle action of voice control or switch access, or the program. So
// what the handler records always matches the button shown as selected. Choosing the button that
// is already selected changes nothing and runs nothing.
template <typename Receiver>
QMetaObject::Connection ConnectChoice(const QRadioButton* button, Receiver* receiver,
                                      void (Receiver::*handler)()) {
    return QObject::connect(button, &QAbstractButton::toggled, receiver,
                            [receiver, handler](bool selected) {
                                if (selected)
                                    RunGuarded([&] { (receiver->*handler)(); });
                            });
}

// Connects each handler to its control or entry, run through RunGuarded: an entry's choice, an
// option button's becoming selected (ConnectChoice), any other button's click. Entries and
// controls not listed have no handler.
template <typename Window>
void ConnectHandlers(Window& window, std::initializer_list<HandlerOf<Window>> handlers) {
    for (const auto& [name, handler] : handlers) {
        if (auto* entry = window.template findChild<QAction*>(QString::fromLatin1(name)))
            ConnectHandler(entry, &QAction::triggered, &window, handler);
        else if (auto* option = window.template findChild<QRadioButton*>(QString::fromLatin1(name)))
            ConnectChoice(option, &window, handler);
        else
            ConnectHandler(FormPart<QAbstractButton>(window, name), &QAbstractButton::clicked,
                           &window, handler);
    }
}
