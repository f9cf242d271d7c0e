// How frmRodazod1 is put together: its menu bar, its controls from one table of places in twips,
// their colours and tab order, and which handler each control runs.

#include "rodazod/ui/frmRodazod1.h"

#include "shell/ui/Fonts.h"
#include "shell/ui/HandlerGuard.h"
#include "shell/ui/ReturnPress.h"
#include "shell/ui/TabOrder.h"
#include "shell/ui/Twips.h"

#include <QAction>
#include <QColor>
#include <QFont>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>

#include <vector>

namespace {

// The four control types in the table; MakeControl turns each into one Qt widget: a group box,
// label, line edit or push button.
enum class Kind { Frame, Label, Field, Button };

// How a control differs from the toolkit's default look.
enum class Look { Plain, RedText, BlackText, RedTextGreyBackground, GreyBackground };

// One row of the layout table; places and sizes are in twips and are converted by TwipsRect when
// the widget is made.
struct Control {
    Kind kind;
    const char* name;
    const char* container; // nullptr: the window's client area
    const char* caption;   // caption or initial text
    // left and top are measured from the container's corner, or from the client area's when
    // container is null, as Qt geometry is relative to the parent.
    int left;
    int top;
    int width;
    int height;
    // Collected into tabStops with the widget and passed to ApplyTabOrder once every widget
    // exists; row order in kControls is layout order, not tab order.
    int tabIndex;
    // ApplyLook's key; Plain leaves the widget's palette as the desktop gives it.
    Look look;
    const char* spoken; // a text field's name for assistive technology: what it stands beside
};

// Containers come before what they contain; later controls lie above earlier ones.
constexpr Control kControls[] = {
    {Kind::Frame, "Frame1", nullptr, "Locations", 120, 0, 2535, 3975, 2, Look::GreyBackground,
     nullptr},
    {Kind::Label, "lblHead", "Frame1", "Head", 120, 360, 1095, 255, 10, Look::RedTextGreyBackground,
     nullptr},
    {Kind::Field, "txtHead", "Frame1", "0", 1680, 360, 615, 285, 12, Look::RedText, "Head"},
    {Kind::Label, "lblShoulders", "Frame1", "Shoulders (2)", 120, 720, 1095, 255, 9, Look::Plain,
     nullptr},
    {Kind::Field, "txtShoulders", "Frame1", "0", 1680, 720, 615, 285, 13, Look::Plain,
     "Shoulders (2)"},
    {Kind::Label, "lblArms", "Frame1", "Arms (2)", 120, 1080, 1455, 255, 8, Look::Plain, nullptr},
    {Kind::Field, "txtArms", "Frame1", "0", 1680, 1080, 615, 285, 14, Look::Plain, "Arms (2)"},
    {Kind::Label, "lblHands", "Frame1", "Hands (2)", 120, 1440, 1335, 255, 7, Look::BlackText,
     nullptr},
    {Kind::Field, "txtHands", "Frame1", "0", 1680, 1440, 615, 285, 15, Look::Plain, "Hands (2)"},
    {Kind::Label, "lblLLegs", "Frame1", "Lower Legs (2)", 120, 1800, 1215, 255, 6, Look::RedText,
     nullptr},
    {Kind::Field, "txtLLegs", "Frame1", "0", 1680, 1800, 615, 285, 16, Look::RedText,
     "Lower Legs (2)"},
    {Kind::Label, "lblULegs", "Frame1", "Upper Legs (2)", 120, 2160, 1215, 255, 11, Look::Plain,
     nullptr},
    {Kind::Field, "txtULegs", "Frame1", "0", 1680, 2160, 615, 285, 17, Look::Plain,
     "Upper Legs (2)"},
    {Kind::Label, "lblMain", "Frame1", "Main Body", 120, 2520, 975, 255, 5, Look::Plain, nullptr},
    {Kind::Field, "txtMain", "Frame1", "0", 1680, 2520, 615, 285, 18, Look::Plain, "Main Body"},
    {Kind::Label, "lblPilots", "Frame1", "Pilots Compartment", 120, 2880, 1455, 255, 4, Look::Plain,
     nullptr},
    {Kind::Field, "txtPilots", "Frame1", "0", 1680, 2880, 615, 285, 19, Look::Plain,
     "Pilots Compartment"},
    {Kind::Label, "lblThruster", "Frame1", "Thruster Pack (2)", 120, 3240, 1335, 255, 3,
     Look::RedText, nullptr},
    {Kind::Field, "txtThruster", "Frame1", "0", 1680, 3240, 615, 285, 20, Look::RedText,
     "Thruster Pack (2)"},
    {Kind::Label, "Label4", "Frame1", "Arm Shield", 120, 3600, 1335, 255, 39, Look::Plain, nullptr},
    {Kind::Field, "txtShield", "Frame1", "0", 1680, 3600, 615, 285, 40, Look::Plain, "Arm Shield"},

    {Kind::Frame, "Frame2", nullptr, "Weapons", 3000, 0, 2415, 3975, 21, Look::Plain, nullptr},
    {Kind::Field, "txtWeapon1", "Frame2", "None", 120, 360, 2175, 285, 23, Look::RedText,
     "Weapon 1"},
    {Kind::Field, "txtWeapon2", "Frame2", "None", 120, 720, 2175, 285, 24, Look::Plain, "Weapon 2"},
    {Kind::Field, "txtWeapon3", "Frame2", "None", 120, 1080, 2175, 285, 25, Look::Plain,
     "Weapon 3"},
    {Kind::Field, "txtWeapon4", "Frame2", "None", 120, 1440, 2175, 285, 26, Look::Plain,
     "Weapon 4"},
    {Kind::Field, "txtWeapon5", "Frame2", "None", 120, 1800, 2175, 285, 27, Look::RedText,
     "Weapon 5"},
    {Kind::Field, "txtWeapon6", "Frame2", "None", 120, 2160, 2175, 285, 28, Look::Plain,
     "Weapon 6"},
    {Kind::Field, "txtWeapon7", "Frame2", "None", 120, 2520, 2175, 285, 29, Look::Plain,
     "Weapon 7"},
    {Kind::Field, "txtWeapon8", "Frame2", "None", 120, 2880, 2175, 285, 30, Look::Plain,
     "Weapon 8"},
    {Kind::Field, "txtWeapon9", "Frame2", "None", 120, 3240, 2175, 285, 31, Look::RedText,
     "Weapon 9"},

    {Kind::Frame, "Frame3", nullptr, "Other Equipment", 5640, 0, 2415, 3975, 22, Look::Plain,
     nullptr},
    {Kind::Field, "txtEquipment1", "Frame3", "None", 240, 360, 2055, 285, 32, Look::Plain,
     "Equipment 1"},
    {Kind::Field, "txtEquipment2", "Frame3", "None", 240, 720, 2055, 285, 33, Look::Plain,
     "Equipment 2"},
    {Kind::Field, "txtEquipment3", "Frame3", "None", 240, 1080, 2055, 285, 34, Look::Plain,
     "Equipment 3"},
    {Kind::Label, "Label1", "Frame3", "Speed", 240, 1560, 615, 255, 35, Look::Plain, nullptr},
    {Kind::Label, "Label2", "Frame3", "H-to-H", 1080, 1560, 495, 255, 37, Look::Plain, nullptr},
    {Kind::Label, "Label3", "Frame3", "Strike", 1800, 1560, 495, 255, 38, Look::Plain, nullptr},
    {Kind::Field, "txtSpeed", "Frame3", "0", 240, 1920, 615, 285, 36, Look::Plain, "Speed"},
    {Kind::Field, "txtHtH", "Frame3", "0", 960, 1920, 615, 285, 44, Look::Plain, "H-to-H"},
    {Kind::Field, "txtStrike", "Frame3", "0", 1680, 1920, 615, 285, 45, Look::Plain, "Strike"},
    {Kind::Label, "Label5", "Frame3", "Dodge", 240, 2520, 615, 255, 41, Look::Plain, nullptr},
    {Kind::Label, "Label6", "Frame3", "Parry", 960, 2520, 495, 255, 42, Look::Plain, nullptr},
    {Kind::Label, "Label7", "Frame3", "Roll", 1680, 2520, 495, 255, 43, Look::Plain, nullptr},
    {Kind::Field, "txtDodge", "Frame3", "0", 240, 2880, 615, 285, 46, Look::Plain, "Dodge"},
    {Kind::Field, "txtParry", "Frame3", "0", 960, 2880, 615, 285, 47, Look::Plain, "Parry"},
    {Kind::Field, "txtRoll", "Frame3", "0", 1680, 2880, 615, 285, 48, Look::Plain, "Roll"},
    {Kind::Label, "Label8", "Frame3", "Arm Shield?", 240, 3480, 855, 255, 49, Look::Plain, nullptr},
    {Kind::Field, "txtShield2", "Frame3", "No", 1680, 3480, 615, 285, 50, Look::Plain,
     "Arm Shield?"},

    {Kind::Button, "Command1", nullptr, "Calculate", 240, 4080, 975, 495, 0, Look::Plain, nullptr},
    {Kind::Button, "Command2", nullptr, "End", 1560, 4080, 855, 495, 1, Look::Plain, nullptr},
};

// Used by both red looks.
const QColor kRed(255, 0, 0);
// The background of the Locations frame and the Head label.
const QColor kLightGrey(192, 192, 192);
// Forced on captions drawn over grey, and used by the BlackText look.
const QColor kBlack(0, 0, 0);

// Creates the widget for a row as a child of container, so Qt deletes it with the window; captions
// are read as Latin-1.
QWidget* MakeControl(const Control& control, QWidget* container) {
    const QString caption = QString::fromLatin1(control.caption);
    switch (control.kind) {
    case Kind::Frame:
        return new QGroupBox(caption, container);
    case Kind::Label:
        return new QLabel(caption, container);
    case Kind::Field:
        return new QLineEdit(caption, container);
    case Kind::Button: {
        // Neither button is the window's default: Enter in a text field presses nothing.
        auto* button = new QPushButton(caption, container);
        button->setAutoDefault(false);
        PressOnReturn(*button);
        return button;
    }
    }
    // Reached only with a kind outside the four cases the switch handles.
    return nullptr;
}

// Changes only the text roles and leaves the background ones alone, so a red field keeps the
// desktop's field background.
void SetTextColour(QWidget& widget, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, colour); // labels and frames
    palette.setColor(QPalette::Text, colour);       // text fields
    widget.setPalette(palette);
}

// A light background of its own. Captions drawn on it, the widget's and those of the labels it
// contains, are black whatever the desktop's palette: a dark theme's light text would be lost on
// light grey. Text fields inside keep the palette's own text and field colours.
void SetLightBackground(QWidget& widget, const QColor& colour) {
    // Works on a copy of the widget's palette, so that roles not set here keep their current
    // values when it is applied.
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::WindowText, kBlack);
    widget.setPalette(palette);
    // Without autofill Qt paints no background for the widget, and the Window colour would not
    // show.
    widget.setAutoFillBackground(true);
}

// Maps a row's look to palette changes. For RedTextGreyBackground the grey goes first:
// SetLightBackground forces WindowText to black, and SetTextColour then turns it red; the other
// order would leave the Head label black.
void ApplyLook(QWidget& widget, Look look) {
    switch (look) {
    case Look::Plain:
        break;
    case Look::RedText:
        SetTextColour(widget, kRed);
        break;
    case Look::BlackText:
        SetTextColour(widget, kBlack);
        break;
    case Look::RedTextGreyBackground:
        SetLightBackground(widget, kLightGrey);
        SetTextColour(widget, kRed);
        break;
    case Look::GreyBackground:
        SetLightBackground(widget, kLightGrey);
        break;
    }
}

// A frame's caption is in a 12-point bold sans-serif face, but a QGroupBox hands its font down to
// the controls inside it. They get the window's own font back, marked as their own so that
// nothing inherits over it.
void SetCaptionFont(QGroupBox& frame, const QFont& controlFont) {
    // Copied from the client's font, which is the window's DialogFont, then marked as fully set on
    // each child.
    QFont plain = controlFont;
    plain.setResolveMask(QFont::AllPropertiesResolved);
    // Direct children only: the table puts every control straight into its frame, and a child's
    // own font still passes down to anything below it.
    for (QWidget* child : frame.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setFont(plain);
    // Applied last; the children keep their font because every property of theirs is already
    // marked as their own.
    frame.setFont(SansSerifFont(12, QFont::Bold));
}

} // namespace

// Adds About straight to the menu bar as an action, so choosing it runs a handler without opening
// a menu.
void frmRodazod1::createMenus() {
    // A menu-bar entry of its own, with no menu under it.
    mnuAbout = menuBar()->addAction(QStringLiteral("&About"));
    // Gives the action the same object name as the form table's menu row.
    mnuAbout->setObjectName(QStringLiteral("mnuAbout"));
}

// Builds every control from kControls in one pass inside a fixed-size client widget; frame fonts
// and tab order are fixed only after all the widgets exist.
void frmRodazod1::createControls() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    // 8280 by 4680 twips: Frame3 ends at 5640 + 2415 = 8055 across and the buttons at 4080 + 495 =
    // 4575 down, both inside.
    client->setFixedSize(TwipsSize(8280, 4680));
    // The menu bar keeps the desktop's menu font; the controls share the client area's.
    client->setFont(DialogFont());
    setCentralWidget(client);
    // With the central widget fixed in size, this makes the main window fit around it and the menu
    // bar, and keeps it from being resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Frames by name, filled as the loop meets them; a container must come before its contents in
    // kControls, or its rows fall back to the client area through the default of value().
    QHash<QString, QWidget*> containers;
    std::vector<TabStop> tabStops;
    for (const Control& control : kControls) {
        QWidget* container = control.container == nullptr
                                 ? client
                                 : containers.value(QString::fromLatin1(control.container), client);
        QWidget* widget = MakeControl(control, container);
        const QString name = QString::fromLatin1(control.name);
        widget->setObjectName(name);
        // Relative to the container: a Frame1 row at left 120 sits 120 twips inside the frame's
        // own left edge.
        widget->setGeometry(TwipsRect(control.left, control.top, control.width, control.height));
        ApplyLook(*widget, control.look);
        // Only text fields carry a spoken name; labels, frames and buttons get none set here.
        if (control.spoken != nullptr)
            widget->setAccessibleName(QString::fromLatin1(control.spoken));
        // Every control, labels and frames included, is recorded with its tab index.
        tabStops.emplace_back(control.tabIndex, widget);

        // The cast below holds because Kind::Field rows are built as QLineEdit by MakeControl;
        // fields_ is what fieldText looks names up in.
        if (control.kind == Kind::Frame)
            containers.insert(name, widget);
        else if (control.kind == Kind::Field)
            fields_.insert(name, static_cast<QLineEdit*>(widget));
    }

    // Runs after the loop so each frame already has all its direct children; a child added later
    // would take on the bold caption font. std::as_const keeps the range-for from detaching the
    // hash.
    for (QWidget* frame : std::as_const(containers))
        SetCaptionFont(*static_cast<QGroupBox*>(frame), client->font());

    // findChild searches the client's whole subtree by object name and gives null if no child has
    // that name.
    Command1 = client->findChild<QPushButton*>(QStringLiteral("Command1"));
    Command2 = client->findChild<QPushButton*>(QStringLiteral("Command2"));
    // The list is moved in, as it is no longer needed here.
    ApplyTabOrder(std::move(tabStops));
}

// Command1 and Command2 are set by createControls and mnuAbout by createMenus, so both must run
// before this or null pointers get connected.
void frmRodazod1::connectHandlers() {
    ConnectHandler(Command1, &QPushButton::clicked, this, &frmRodazod1::Command1_Click);
    ConnectHandler(Command2, &QPushButton::clicked, this, &frmRodazod1::Command2_Click);
    // triggered is the signal the action emits when the menu-bar entry is clicked or chosen from
    // the keyboard.
    ConnectHandler(mnuAbout, &QAction::triggered, this, &frmRodazod1::mnuAbout_Click);
}
