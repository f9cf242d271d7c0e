// How frmNuclear is put together: its menu, its controls with their places in twips and their
// tab order, and which handler each control runs.

#include "nuclear/ui/frmNuclear.h"

#include "shell/ui/Fonts.h"
#include "shell/ui/HandlerGuard.h"
#include "shell/ui/Picture.h"
#include "shell/ui/ResultLabel.h"
#include "shell/ui/ReturnPress.h"
#include "shell/ui/TabOrder.h"
#include "shell/ui/Twips.h"

#include <QAction>
#include <QFont>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <limits>

namespace {

// Names a control and puts it in its box, given in twips within the client area.
template <typename Control>
Control* Place(Control* control, const char* name, int left, int top, int width, int height) {
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(TwipsRect(left, top, width, height));
    return control;
}

// A label placed like any control, its caption at the top of its box with the given horizontal
// alignment.
QLabel* PlaceLabel(const QString& caption, QWidget* parent, const char* name, int left, int top,
                   int width, int height, Qt::Alignment horizontal) {
    QLabel* label = Place(new QLabel(caption, parent), name, left, top, width, height);
    label->setAlignment(horizontal | Qt::AlignTop);
    return label;
}

// A single-line field that takes text of any length: QLineEdit would otherwise cut what is
// typed or pasted at 32767 characters.
QLineEdit* TextField(const QString& text, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setMaxLength(std::numeric_limits<int>::max());
    field->setText(text);
    return field;
}

// A push button that never acts as the window's default button.
QPushButton* PlainButton(const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setAutoDefault(false);
    button->setDefault(false);
    PressOnReturn(*button);
    return button;
}

QAction* AddEntry(QMenu& menu, const char* name, const QString& caption) {
    QAction* entry = menu.addAction(caption);
    entry->setObjectName(QString::fromLatin1(name));
    return entry;
}

} // namespace

void frmNuclear::createMenus() {
    mnuLocation = menuBar()->addMenu(QStringLiteral("&Location"));
    mnuLocation->setObjectName(QStringLiteral("mnuLocation"));
    mnuLocation->menuAction()->setObjectName(QStringLiteral("mnuLocation"));
    mnuAtmosphere = AddEntry(*mnuLocation, "mnuAtmosphere", QStringLiteral("&Atmosphere"));
    mnuSpace = AddEntry(*mnuLocation, "mnuSpace", QStringLiteral("&Space"));
}

void frmNuclear::createControls() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(TwipsSize(5205, 3255));
    // The menu bar keeps the desktop's menu font; the controls share the client area's.
    client->setFont(DialogFont());
    setCentralWidget(client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    Label1 = PlaceLabel(QStringLiteral("Nuclear Weapons"), client, "Label1", //
                        240, 0, 2535, 375, Qt::AlignLeft);
    Label1->setFont(FaceFont(QStringLiteral("Arial"), 14.25, QFont::Bold));
    Label2 = PlaceLabel(QStringLiteral("Yield in Kilotons"), client, "Label2", //
                        120, 600, 1215, 255, Qt::AlignHCenter);
    txtYield = Place(TextField(QStringLiteral("0"), client), "txtYield", 120, 960, 1215, 495);
    txtYield->setAccessibleName(Label2->text());
    Label3 = PlaceLabel(QStringLiteral("Range [m]"), client, "Label3", //
                        1560, 600, 1215, 255, Qt::AlignHCenter);
    txtRange = Place(TextField(QStringLiteral("0"), client), "txtRange", 1560, 960, 1215, 495);
    txtRange->setAccessibleName(Label3->text());
    Command1 = Place(PlainButton(QStringLiteral("Calculate"), client), "Command1", //
                     120, 1800, 1215, 495);
    Label4 = PlaceLabel(QStringLiteral("Damage [MDC]"), client, "Label4", //
                        1560, 1680, 1215, 255, Qt::AlignLeft);
    labelOutput = PlaceLabel(QStringLiteral("0"), client, "labelOutput", //
                             1440, 1920, 1215, 375, Qt::AlignHCenter);
    labelOutput->setFont(SansSerifFont(12));
    MakeResultLabel(*labelOutput, Label4->text());
    Command2 = Place(PlainButton(QStringLiteral("End"), client), "Command2", //
                     120, 2640, 1215, 495);

    // The picture box reaches 120 twips above the client area; the client area cuts off that
    // strip. It takes the focus in its turn, like the other tab stops.
    Picture1 = Place(new QLabel(client), "Picture1", 2880, -120, 2295, 3255);
    Picture1->setFocusPolicy(Qt::StrongFocus);
    ShowPicture(*Picture1, QStringLiteral(":/pictures/nuclear-flash.png"));
    Picture1->setAccessibleName(QStringLiteral("A brilliant flash high in a dark, starry sky"));

    ApplyTabOrder({{0, Label1},
                   {1, Label2},
                   {2, txtYield},
                   {3, Label3},
                   {4, txtRange},
                   {5, Command1},
                   {6, Label4},
                   {7, labelOutput},
                   {8, Command2},
                   {9, Picture1}});
}

void frmNuclear::connectHandlers() {
    ConnectHandler(Command1, &QPushButton::clicked, this, &frmNuclear::Command1_Click);
    ConnectHandler(Command2, &QPushButton::clicked, this, &frmNuclear::Command2_Click);
    ConnectHandler(mnuAtmosphere, &QAction::triggered, this, &frmNuclear::mnuAtmosphere_Click);
    ConnectHandler(mnuSpace, &QAction::triggered, this, &frmNuclear::mnuSpace_Click);
}
