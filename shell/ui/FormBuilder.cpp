#include "shell/ui/FormBuilder.h"

#include "shell/ui/Fonts.h"
#include "shell/ui/FormControls.h"
#include "shell/ui/MenuMark.h"
#include "shell/ui/TabOrder.h"
#include "shell/ui/Twips.h"

#include <QGroupBox>
#include <QHash>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <string_view>
#include <vector>

namespace {

QString Name(const char* name) {
    return QString::fromLatin1(name);
}

// Whether two names of a table, either of which may be nullptr, are the same.
bool SameName(const char* one, const char* other) {
    return one == nullptr || other == nullptr ? one == other
                                              : std::string_view(one) == std::string_view(other);
}

void BuildMenus(QMainWindow& window, const FormDescription& form) {
    QMenuBar& bar = *window.menuBar();
    QHash<QString, QMenu*> menus;
    for (const MenuItem& item : form.menu) {
        QMenu* parent = item.parent != nullptr ? menus.value(Name(item.parent)) : nullptr;
        const QString caption = QString::fromUtf8(item.caption);
        switch (item.kind) {
        case MenuItemKind::Menu: {
            QMenu* menu = bar.addMenu(caption);
            menu->setObjectName(Name(item.name));
            menu->menuAction()->setObjectName(Name(item.name));
            menus.insert(Name(item.name), menu);
            break;
        }
        case MenuItemKind::Entry:
            (parent != nullptr ? parent->addAction(caption) : bar.addAction(caption))
                ->setObjectName(Name(item.name));
            break;
        case MenuItemKind::Separator:
            if (parent != nullptr)
                parent->addSeparator()->setObjectName(Name(item.name));
            break;
        }
    }
}

// A frame with a font of its own hands it down to the controls inside it; they get the window's
// font back, marked as their own so that nothing inherits over it.
void SetFrameFont(QGroupBox& frame, const QFont& frameFont, const QFont& controlFont) {
    QFont plain = controlFont;
    plain.setResolveMask(QFont::AllPropertiesResolved);
    for (QWidget* child : frame.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->testAttribute(Qt::WA_SetFont))
            child->setFont(plain);
    frame.setFont(frameFont);
}

void BuildControls(QMainWindow& window, const FormDescription& form) {
    auto* client = new QWidget(&window);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(TwipsSize(form.clientWidth, form.clientHeight));
    // The menu bar keeps the desktop's menu font; the controls share the client area's.
    client->setFont(DialogFont());
    window.setCentralWidget(client);
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);

    QHash<QString, QWidget*> containers;
    std::vector<TabStop> tabStops;
    for (const Control& row : form.controls) {
        QWidget* container =
            row.container != nullptr ? containers.value(Name(row.container), client) : client;
        QWidget* control = MakeControl(row, *container);
        if (row.kind == ControlKind::Frame)
            containers.insert(Name(row.name), control);
        tabStops.emplace_back(row.tabIndex, control);
    }
    for (const Control& row : form.controls)
        if (row.kind == ControlKind::Frame && row.font.family != nullptr)
            SetFrameFont(*static_cast<QGroupBox*>(containers.value(Name(row.name))),
                         FontOf(row.font), client->font());
    ApplyTabOrder(std::move(tabStops));
}

} // namespace

void BuildForm(QMainWindow& window, const FormDescription& form) {
    window.setObjectName(Name(form.name));
    window.setWindowTitle(QString::fromUtf8(form.title));
    BuildMenus(window, form);
    BuildControls(window, form);
}

Int16 ChooseEntry(const QObject& window, const FormDescription& form, const char* entry) {
    const MenuItem* chosen = FindMenuItem(form, entry);
    if (chosen == nullptr || chosen->selects.field == nullptr)
        qFatal("the window's table has no choice %s", entry);
    for (const MenuItem& item : form.menu) {
        if (item.kind == MenuItemKind::Entry && item.selects.field != nullptr &&
            SameName(item.parent, chosen->parent) &&
            SameName(item.selects.field, chosen->selects.field))
            SetMenuMark(*FormPart<QAction>(window, item.name), &item == chosen);
    }
    return chosen->selects.value;
}
