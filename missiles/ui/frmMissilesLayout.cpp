// How frmMissiles is put together: its menus, its controls with their places in twips and their
// tab order, and which handler each control runs.

#include "missiles/ui/frmMissiles.h"

#include "shell/ui/Fonts.h"
#include "shell/ui/HandlerGuard.h"
#include "shell/ui/OptionButton.h"
#include "shell/ui/Picture.h"
#include "shell/ui/ResultLabel.h"
#include "shell/ui/ReturnPress.h"
#include "shell/ui/TabOrder.h"
#include "shell/ui/Twips.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace {

// Names a control and puts it in its box, given in twips within its container.
template <typename Control>
Control* Place(Control* control, const char* name, int left, int top, int width, int height) {
    // The object name is the form's name for the control, so the control can be looked up as
    // Label1, txtInput and so on.
    control->setObjectName(QString::fromLatin1(name));
    // The twips are turned into a pixel rectangle; Qt places it relative to the parent given at
    // construction, the client area or Frame3.
    control->setGeometry(TwipsRect(left, top, width, height));
    return control;
}

// Both the menu and its action in the bar get the name, so either can be found by it.
QMenu* AddMenu(QMenuBar& bar, const char* name, const QString& caption) {
    QMenu* menu = bar.addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

// Each entry goes after those added before it, so the order of the calls below is the menu's
// order.
QAction* AddEntry(QMenu& menu, const char* name, const QString& caption) {
    QAction* entry = menu.addAction(caption);
    entry->setObjectName(QString::fromLatin1(name));
    return entry;
}

// Separators are named as well (mnuDash1 to mnuDash3), so they can be found like the entries.
void AddSeparator(QMenu& menu, const char* name) {
    menu.addSeparator()->setObjectName(QString::fromLatin1(name));
}

// A push button that never acts as the window's default button.
QPushButton* PlainButton(const QString& caption, QWidget* parent) {
    // With the default and autoDefault behaviour both off, Return does not press Calculate from
    // txtInput; any response to Return comes from PressOnReturn.
    auto* button = new QPushButton(caption, parent);
    button->setAutoDefault(false);
    button->setDefault(false);
    PressOnReturn(*button);
    return button;
}

} // namespace

// Builds the menus in bar order: Attack, Jamming Type, Help. The captions and & mnemonics are
// those of the code lists in SelectionCodes.h.
void frmMissiles::createMenus() {
    // QMainWindow::menuBar creates the bar on its first call.
    QMenuBar& bar = *menuBar();

    mnuAttack = AddMenu(bar, "mnuAttack", QStringLiteral("&Attack"));
    mnuNormal = AddEntry(*mnuAttack, "mnuNormal", QStringLiteral("Normal"));
    mnuRandom = AddEntry(*mnuAttack, "mnuRandom", QStringLiteral("Random"));

    mnuJamming = AddMenu(bar, "mnuJamming", QStringLiteral("&Jamming Type"));
    mnuHalvor = AddEntry(*mnuJamming, "mnuHalvor", QStringLiteral("H&alvor Standard"));
    mnuMeridian = AddEntry(*mnuJamming, "mnuMeridian", QStringLiteral("&Meridian Cross"));
    mnuTessin = AddEntry(*mnuJamming, "mnuTessin", QStringLiteral("T&essin Standard"));
    // mnuDash1 sets the three named standards apart from the Vorrakai pair, as kJammingCodeList
    // marks it.
    AddSeparator(*mnuJamming, "mnuDash1");
    mnuVorrakaiA = AddEntry(*mnuJamming, "mnuVorrakaiA", QStringLiteral("Vorrakai Standard"));
    mnuVorrakaiB = AddEntry(*mnuJamming, "mnuVorrakaiB", QStringLiteral("Vorrakai Advanced"));
    AddSeparator(*mnuJamming, "mnuDash2");
    mnuMasters = AddEntry(*mnuJamming, "mnuMasters", QStringLiteral("Karvsta Masters"));
    // mnuDash3 puts None last, apart from every jamming type.
    AddSeparator(*mnuJamming, "mnuDash3");
    mnuNone = AddEntry(*mnuJamming, "mnuNone", QStringLiteral("None"));

    mnuHelp = AddMenu(bar, "mnuHelp", QStringLiteral("&Help"));
    mnuComments = AddEntry(*mnuHelp, "mnuComments", QStringLiteral("&Comments"));
    mnuAbout = AddEntry(*mnuHelp, "mnuAbout", QStringLiteral("&About"));
}

void frmMissiles::createControls() {
    // The controls sit on one client widget of the form's fixed 6420 by 3840 twips, which becomes
    // the central widget.
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(TwipsSize(6420, 3840));
    // The menu bar keeps the desktop's menu font; the controls share the client area's.
    client->setFont(DialogFont());
    setCentralWidget(client);
    // SetFixedSize makes the window take its size hint, the client area plus the menu bar, and
    // keeps the user from resizing it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Created in this order so that later controls lie above earlier ones: the option buttons
    // and txtInput over their frames, Picture1 over the foot of Label1.
    Label1 = Place(new QLabel(QStringLiteral("Karvesta Missiles"), client), "Label1", //
                   3000, 0, 2415, 615);
    Label1->setFont(FaceFont(QStringLiteral("Arial"), 14.25));
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Frame1 = Place(new QGroupBox(QStringLiteral("Missile Type"), client), "Frame1", //
                   120, 240, 1815, 2415);
    Frame2 = Place(new QGroupBox(QStringLiteral("Number of Missiles"), client), "Frame2", //
                   2160, 2760, 1815, 855);
    Frame3 = Place(new QGroupBox(QStringLiteral("Number of Hits"), client), "Frame3", //
                   4320, 2760, 1455, 855);

    // The four option buttons are the window's only radio buttons, so they form one exclusive
    // group of their own; none is selected until the user picks one.
    Option1 = Place(new OptionButton(QStringLiteral("Short Range"), client), "Option1", //
                    360, 480, 1215, 495);
    Option2 = Place(new OptionButton(QStringLiteral("Medium Range"), client), "Option2", //
                    360, 960, 1455, 495);
    Option3 = Place(new OptionButton(QStringLiteral("Long Range (Non-Reflex)"), client), "Option3",
                    360, 1440, 1215, 495);
    Option4 = Place(new OptionButton(QStringLiteral("Reflex"), client), "Option4", //
                    360, 1920, 1215, 495);
    // All four buttons go into Frame1 together, after they are created and placed.
    for (QRadioButton* option : {Option1, Option2, Option3, Option4})
        PutInFrame(*option, *Frame1);

    txtInput = Place(new QLineEdit(QStringLiteral("0"), client), "txtInput", //
                     2400, 3000, 1215, 495);
    // The frame's title, Number of Missiles, is the field's only label, so the field takes it as
    // its accessible name.
    txtInput->setAccessibleName(Frame2->title());
    Command1 = Place(PlainButton(QStringLiteral("Calculate"), client), "Command1", //
                     1080, 3000, 855, 495);
    Command2 = Place(PlainButton(QStringLiteral("Exit"), client), "Command2", //
                     120, 3000, 855, 495);

    // Output alone has Frame3 as parent, so its box 360, 360 counts from the frame's corner and
    // not the client's.
    Output = Place(new QLabel(QStringLiteral("0"), Frame3), "Output", 360, 360, 615, 375);
    Output->setFont(SansSerifFont(12));
    Output->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Frame3's title, Number of Hits, is given with Output so that the result label can be named
    // by it.
    MakeResultLabel(*Output, Frame3->title());

    // A picture box takes the focus in its turn, like the other tab stops.
    Picture1 = Place(new QLabel(client), "Picture1", 2160, 360, 4095, 2295);
    // StrongFocus lets the picture take the focus by Tab and by click, so it keeps its place in
    // the tab order.
    Picture1->setFocusPolicy(Qt::StrongFocus);
    // The ":" prefix names a path in Qt's compiled-in resources, not one on disk.
    ShowPicture(*Picture1, QStringLiteral(":/pictures/missiles-scene.png"));
    Picture1->setAccessibleName(
        QStringLiteral("A spacecraft before a red planet, missiles trailing bright exhaust"));

    // The indexes are those of the form table, frames and labels included, so Tab goes Command1,
    // Frame3, Command2, Output and then Picture1.
    ApplyTabOrder({{0, Label1},
                   {1, Frame1},
                   {2, Option1},
                   {3, Option2},
                   {4, Option3},
                   {5, Option4},
                   {6, Frame2},
                   {7, txtInput},
                   {8, Command1},
                   {9, Frame3},
                   {10, Command2},
                   {11, Output},
                   {12, Picture1}});
}

// Links each control to its handler once the controls and menus exist.
void frmMissiles::connectHandlers() {
    // Both buttons run their handlers on clicked, which Return also fires through PressOnReturn.
    ConnectHandler(Command1, &QPushButton::clicked, this, &frmMissiles::Command1_Click);
    ConnectHandler(Command2, &QPushButton::clicked, this, &frmMissiles::Command2_Click);

    // Option buttons go through ConnectChoice, not the plain clicked link used for the push
    // buttons.
    ConnectChoice(Option1, this, &frmMissiles::Option1_Click);
    ConnectChoice(Option2, this, &frmMissiles::Option2_Click);
    ConnectChoice(Option3, this, &frmMissiles::Option3_Click);
    ConnectChoice(Option4, this, &frmMissiles::Option4_Click);

    // Each menu entry runs its handler on triggered, whether chosen by mouse or by mnemonic.
    ConnectHandler(mnuNormal, &QAction::triggered, this, &frmMissiles::mnuNormal_Click);
    ConnectHandler(mnuRandom, &QAction::triggered, this, &frmMissiles::mnuRandom_Click);
    ConnectHandler(mnuHalvor, &QAction::triggered, this, &frmMissiles::mnuHalvor_Click);
    ConnectHandler(mnuMeridian, &QAction::triggered, this, &frmMissiles::mnuMeridian_Click);
    ConnectHandler(mnuTessin, &QAction::triggered, this, &frmMissiles::mnuTessin_Click);
    ConnectHandler(mnuVorrakaiA, &QAction::triggered, this, &frmMissiles::mnuVorrakaiA_Click);
    ConnectHandler(mnuVorrakaiB, &QAction::triggered, this, &frmMissiles::mnuVorrakaiB_Click);
    ConnectHandler(mnuMasters, &QAction::triggered, this, &frmMissiles::mnuMasters_Click);
    ConnectHandler(mnuNone, &QAction::triggered, this, &frmMissiles::mnuNone_Click);
    ConnectHandler(mnuAbout, &QAction::triggered, this, &frmMissiles::mnuAbout_Click);
    // mnuComments has no handler: choosing it does nothing.
}
