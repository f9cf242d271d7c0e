// How frmRodazod1 is put together: its menu bar, its controls from one table of places in twips,
// their colours and tab order, and which handler each control runs.

#include "rodazod/ui/frmRodazod1.h"

#include "shell/ui/Fonts.h"
#include "shell/ui/HandlerGuard.h"
#include "shell/ui/TabOrder.h"
#include "shell/ui/Twips.h"

#include <QAction>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>

#include <algorithm>
#include <vector>

namespace {

enum class Kind { Frame, Label, Field, Button };

// How a control differs from the toolkit's default look.
enum class Look { Plain, RedText, BlackText, RedTextGreyBackground, GreyBackground };

struct Control {
    Kind kind;
    const char* name;
    const char* container; // nullptr: the window's client area
    const char* caption;   // caption or initial text
    int left;
    int top;
    int width;
    int height;
    int tabIndex;
    Look look;
};

// Containers come before what they contain; later controls lie above earlier ones.
constexpr Control kControls[] = {
    {Kind::Frame, "Frame1", nullptr, "Locations", 120, 0, 2535, 3975, 2, Look::GreyBackground},
    {Kind::Label, "lblHead", "Frame1", "Head", 120, 360, 1095, 255, 10,
     Look::RedTextGreyBackground},
    {Kind::Field, "txtHead", "Frame1", "0", 1680, 360, 615, 285, 12, Look::RedText},
    {Kind::Label, "lblShoulders", "Frame1", "Shoulders (2)", 120, 720, 1095, 255, 9, Look::Plain},
    {Kind::Field, "txtShoulders", "Frame1", "0", 1680, 720, 615, 285, 13, Look::Plain},
    {Kind::Label, "lblArms", "Frame1", "Arms (2)", 120, 1080, 1455, 255, 8, Look::Plain},
    {Kind::Field, "txtArms", "Frame1", "0", 1680, 1080, 615, 285, 14, Look::Plain},
    {Kind::Label, "lblHands", "Frame1", "Hands (2)", 120, 1440, 1335, 255, 7, Look::BlackText},
    {Kind::Field, "txtHands", "Frame1", "0", 1680, 1440, 615, 285, 15, Look::Plain},
    {Kind::Label, "lblLLegs", "Frame1", "Lower Legs (2)", 120, 1800, 1215, 255, 6, Look::RedText},
    {Kind::Field, "txtLLegs", "Frame1", "0", 1680, 1800, 615, 285, 16, Look::RedText},
    {Kind::Label, "lblULegs", "Frame1", "Upper Legs (2)", 120, 2160, 1215, 255, 11, Look::Plain},
    {Kind::Field, "txtULegs", "Frame1", "0", 1680, 2160, 615, 285, 17, Look::Plain},
    {Kind::Label, "lblMain", "Frame1", "Main Body", 120, 2520, 975, 255, 5, Look::Plain},
    {Kind::Field, "txtMain", "Frame1", "0", 1680, 2520, 615, 285, 18, Look::Plain},
    {Kind::Label, "lblPilots", "Frame1", "Pilots Compartment", 120, 2880, 1455, 255, 4,
     Look::Plain},
    {Kind::Field, "txtPilots", "Frame1", "0", 1680, 2880, 615, 285, 19, Look::Plain},
    {Kind::Label, "lblThruster", "Frame1", "Thruster Pack (2)", 120, 3240, 1335, 255, 3,
     Look::RedText},
    {Kind::Field, "txtThruster", "Frame1", "0", 1680, 3240, 615, 285, 20, Look::RedText},
    {Kind::Label, "Label4", "Frame1", "Arm Shield", 120, 3600, 1335, 255, 39, Look::Plain},
    {Kind::Field, "txtShield", "Frame1", "0", 1680, 3600, 615, 285, 40, Look::Plain},

    {Kind::Frame, "Frame2", nullptr, "Weapons", 3000, 0, 2415, 3975, 21, Look::Plain},
    {Kind::Field, "txtWeapon1", "Frame2", "None", 120, 360, 2175, 285, 23, Look::RedText},
    {Kind::Field, "txtWeapon2", "Frame2", "None", 120, 720, 2175, 285, 24, Look::Plain},
    {Kind::Field, "txtWeapon3", "Frame2", "None", 120, 1080, 2175, 285, 25, Look::Plain},
    {Kind::Field, "txtWeapon4", "Frame2", "None", 120, 1440, 2175, 285, 26, Look::Plain},
    {Kind::Field, "txtWeapon5", "Frame2", "None", 120, 1800, 2175, 285, 27, Look::RedText},
    {Kind::Field, "txtWeapon6", "Frame2", "None", 120, 2160, 2175, 285, 28, Look::Plain},
    {Kind::Field, "txtWeapon7", "Frame2", "None", 120, 2520, 2175, 285, 29, Look::Plain},
    {Kind::Field, "txtWeapon8", "Frame2", "None", 120, 2880, 2175, 285, 30, Look::Plain},
    {Kind::Field, "txtWeapon9", "Frame2", "None", 120, 3240, 2175, 285, 31, Look::RedText},

    {Kind::Frame, "Frame3", nullptr, "Other Equipment", 5640, 0, 2415, 3975, 22, Look::Plain},
    {Kind::Field, "txtEquipment1", "Frame3", "None", 240, 360, 2055, 285, 32, Look::Plain},
    {Kind::Field, "txtEquipment2", "Frame3", "None", 240, 720, 2055, 285, 33, Look::Plain},
    {Kind::Field, "txtEquipment3", "Frame3", "None", 240, 1080, 2055, 285, 34, Look::Plain},
    {Kind::Label, "Label1", "Frame3", "Speed", 240, 1560, 615, 255, 35, Look::Plain},
    {Kind::Label, "Label2", "Frame3", "H-to-H", 1080, 1560, 495, 255, 37, Look::Plain},
    {Kind::Label, "Label3", "Frame3", "Strike", 1800, 1560, 495, 255, 38, Look::Plain},
    {Kind::Field, "txtSpeed", "Frame3", "0", 240, 1920, 615, 285, 36, Look::Plain},
    {Kind::Field, "txtHtH", "Frame3", "0", 960, 1920, 615, 285, 44, Look::Plain},
    {Kind::Field, "txtStrike", "Frame3", "0", 1680, 1920, 615, 285, 45, Look::Plain},
    {Kind::Label, "Label5", "Frame3", "Dodge", 240, 2520, 615, 255, 41, Look::Plain},
    {Kind::Label, "Label6", "Frame3", "Parry", 960, 2520, 495, 255, 42, Look::Plain},
    {Kind::Label, "Label7", "Frame3", "Roll", 1680, 2520, 495, 255, 43, Look::Plain},
    {Kind::Field, "txtDodge", "Frame3", "0", 240, 2880, 615, 285, 46, Look::Plain},
    {Kind::Field, "txtParry", "Frame3", "0", 960, 2880, 615, 285, 47, Look::Plain},
    {Kind::Field, "txtRoll", "Frame3", "0", 1680, 2880, 615, 285, 48, Look::Plain},
    {Kind::Label, "Label8", "Frame3", "Arm Shield?", 240, 3480, 855, 255, 49, Look::Plain},
    {Kind::Field, "txtShield2", "Frame3", "No", 1680, 3480, 615, 285, 50, Look::Plain},

    {Kind::Button, "Command1", nullptr, "Calculate", 240, 4080, 975, 495, 0, Look::Plain},
    {Kind::Button, "Command2", nullptr, "End", 1560, 4080, 855, 495, 1, Look::Plain},
};

const QColor kRed(255, 0, 0);
const QColor kLightGrey(192, 192, 192);
const QColor kBlack(0, 0, 0);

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
        return button;
    }
    }
    return nullptr;
}

void SetTextColour(QWidget& widget, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, colour); // labels and frames
    palette.setColor(QPalette::Text, colour);       // text fields
    widget.setPalette(palette);
}

void SetBackground(QWidget& widget, const QColor& colour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colour);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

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
        SetTextColour(widget, kRed);
        SetBackground(widget, kLightGrey);
        break;
    case Look::GreyBackground:
        SetBackground(widget, kLightGrey);
        break;
    }
}

// The font of every control: the plain sans-serif face at the largest size, from the usual 8.25
// points down to 6, at which every label's caption fits the label's width. Faces differ in
// width from one system to the next, so the size is found by measuring rather than fixed.
QFont ControlFont() {
    constexpr int kLargestQuarterPoints = 33;
    constexpr int kSmallestQuarterPoints = 24;
    for (int quarters = kLargestQuarterPoints; quarters >= kSmallestQuarterPoints; --quarters) {
        const QFont font = SansSerifFont(quarters / 4.0);
        const QFontMetrics metrics(font);
        const bool fits = std::ranges::all_of(kControls, [&metrics](const Control& control) {
            return control.kind != Kind::Label ||
                   metrics.horizontalAdvance(QString::fromLatin1(control.caption)) <=
                       PixelsFromTwips(control.width);
        });
        if (fits)
            return font;
    }
    return SansSerifFont(kSmallestQuarterPoints / 4.0);
}

// A frame's caption is in a 12-point bold sans-serif face, but a QGroupBox hands its font down to
// the controls inside it. They get the window's own font back, marked as their own so that
// nothing inherits over it.
void SetCaptionFont(QGroupBox& frame, const QFont& controlFont) {
    QFont plain = controlFont;
    plain.setResolveMask(QFont::AllPropertiesResolved);
    for (QWidget* child : frame.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setFont(plain);
    frame.setFont(SansSerifFont(12, QFont::Bold));
}

} // namespace

void frmRodazod1::createMenus() {
    // A menu-bar entry of its own, with no menu under it.
    mnuAbout = menuBar()->addAction(QStringLiteral("&About"));
    mnuAbout->setObjectName(QStringLiteral("mnuAbout"));
}

void frmRodazod1::createControls() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(TwipsSize(8280, 4680));
    // The menu bar keeps the system's menu font; the controls share the client area's.
    client->setFont(ControlFont());
    setCentralWidget(client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    QHash<QString, QWidget*> containers;
    std::vector<TabStop> tabStops;
    for (const Control& control : kControls) {
        QWidget* container = control.container == nullptr
                                 ? client
                                 : containers.value(QString::fromLatin1(control.container), client);
        QWidget* widget = MakeControl(control, container);
        const QString name = QString::fromLatin1(control.name);
        widget->setObjectName(name);
        widget->setGeometry(TwipsRect(control.left, control.top, control.width, control.height));
        ApplyLook(*widget, control.look);
        tabStops.emplace_back(control.tabIndex, widget);

        if (control.kind == Kind::Frame)
            containers.insert(name, widget);
        else if (control.kind == Kind::Field)
            fields_.insert(name, static_cast<QLineEdit*>(widget));
    }

    for (QWidget* frame : std::as_const(containers))
        SetCaptionFont(*static_cast<QGroupBox*>(frame), client->font());

    Command1 = client->findChild<QPushButton*>(QStringLiteral("Command1"));
    Command2 = client->findChild<QPushButton*>(QStringLiteral("Command2"));
    ApplyTabOrder(std::move(tabStops));
}

void frmRodazod1::connectHandlers() {
    ConnectHandler(Command1, &QPushButton::clicked, this, &frmRodazod1::Command1_Click);
    ConnectHandler(Command2, &QPushButton::clicked, this, &frmRodazod1::Command2_Click);
    ConnectHandler(mnuAbout, &QAction::triggered, this, &frmRodazod1::mnuAbout_Click);
}
