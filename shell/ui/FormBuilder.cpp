#include "shell/ui/FormBuilder.h"

#include "shell/ui/Fonts.h"
#include "shell/ui/FormControls.h"
#include "shell/ui/MenuMark.h"
#include "shell/ui/TabOrder.h"
#include "shell/ui/Twips.h"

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

// The font a control is made with: the table's own for it; else, inside a frame with a caption
// font of its own, the window's, marked as the control's own so that it inherits nothing from
// the frame; else none, and it inherits the window's. Frames come before what they hold, so
// their fonts are known by then.
ControlFont FontFor(const Control& row, const QWidget& container, const QFont& windowFont) {
    if (row.font.family != nullptr)
        return FontOf(row.font);
    if (!container.testAttribute(Qt::WA_SetFont) || container.font() == windowFont)
        return std::nullopt;
    QFont plain = windowFont;
    plain.setResolveMask(QFont::AllPropertiesResolved);
    return plain;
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
        QWidget* control = MakeControl(row, *container, FontFor(row, *container, client->font()));
        if (row.kind == ControlKind::Frame)
            containers.insert(Name(row.name), control);
        tabStops.emplace_back(row.tabIndex, control);
    }
    ApplyTabOrder(std::move(tabStops));
}

// Chooses a menu entry: sets its code and moves the check mark to it within its menu.
void ChooseEntry(const QMainWindow& window, const FormDescription& form, const MenuItem& chosen,
                 FormCodes& codes) {
    codes.Choose(chosen.selects);
    for (const MenuItem& item : form.menu) {
        if (item.kind == MenuItemKind::Entry && item.selects.codes == chosen.selects.codes &&
            SameName(item.parent, chosen.parent))
            SetMenuMark(*FormPart<QAction>(window, item.name), &item == &chosen);
    }
}

void ConnectChoices(QMainWindow& window, const FormDescription& form, FormCodes& codes) {
    for (const MenuItem& item : form.menu) {
        if (item.kind != MenuItemKind::Entry || item.selects.codes == nullptr)
            continue;
        QObject::connect(FormPart<QAction>(window, item.name), &QAction::triggered, &window,
                         [&window, &form, &item, &codes] {
                             RunGuarded([&] { ChooseEntry(window, form, item, codes); });
                         });
    }
    for (const Control& row : form.controls) {
        if (row.kind != ControlKind::OptionButton || row.selects.codes == nullptr)
            continue;
        QObject::connect(FormPart<QAbstractButton>(window, row.name), &QAbstractButton::toggled,
                         &window, [&row, &codes](bool selected) {
                             if (selected)
                                 RunGuarded([&] { codes.Choose(row.selects); });
                         });
    }
}

} // namespace

void BuildForm(QMainWindow& window, const FormDescription& form, FormCodes& codes) {
    window.setObjectName(Name(form.name));
    window.setWindowTitle(QString::fromUtf8(form.title));
    if (form.hasMenuBar)
        BuildMenus(window, form);
    BuildControls(window, form);
    ConnectChoices(window, form, codes);
}
