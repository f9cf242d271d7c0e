/*
 * Turns one row of a form table into a Qt control. Each maker creates its widget in the given
 * container and passes it through Placed. Placed applies the optional font, the object name, the
 * row's box through TwipsRect, the table's colours and the accessible name, and the maker then
 * adds what its kind needs. MakeControl picks the maker by the row's kind. FontOf maps the table's
 * font onto SansSerifFont, FaceFont or DialogFont.
 */
#include "shell/ui/FormControls.h"

#include "shell/ui/Fonts.h"
#include "shell/ui/OptionButton.h"
#include "shell/ui/Picture.h"
#include "shell/ui/ResultLabel.h"
#include "shell/ui/ReturnPress.h"
#include "shell/ui/Twips.h"

#include <QColor>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include <limits>
#include <string_view>

namespace {

// Returns a null QString for a null pointer, so rows without a caption, name or picture give empty
// text.
QString Text(const char* text) {
    return text != nullptr ? QString::fromUtf8(text) : QString();
}

QColor ColourOf(Rgb rgb) {
    // QColor::fromRgb ignores the alpha byte of a QRgb, so every table colour comes out fully
    // opaque.
    return QColor::fromRgb(static_cast<QRgb>(rgb));
}

void SetTextColour(QWidget& widget, Rgb colour) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, ColourOf(colour)); // labels and frames
    palette.setColor(QPalette::Text, ColourOf(colour));       // text fields
    widget.setPalette(palette);
}

// A light background of its own. Captions drawn on it, the widget's and those of the labels it
// contains, are black whatever the desktop's palette: a dark theme's light text would be lost on
// it. Text fields inside keep the palette's own text and field colours.
void SetLightBackground(QWidget& widget, Rgb colour) {
    // Copies the widget's current palette and changes only Window and WindowText, so the other
    // roles, such as a text field's Text and Base, keep the desktop's values.
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, ColourOf(colour));
    palette.setColor(QPalette::WindowText, ColourOf(kBlack));
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

// What every control gets: its name, its font, its box and its colours.
template <typename Widget>
Widget* Placed(Widget* widget, const Control& row, const ControlFont& font) {
    if (font)
        widget->setFont(*font);
    widget->setObjectName(QString::fromLatin1(row.name));
    widget->setGeometry(TwipsRect(row.box.left, row.box.top, row.box.width, row.box.height));
    // kNoColour leaves the palette untouched. The background is set before the text colour, so a
    // text colour from the table overrides the black that SetLightBackground puts on WindowText.
    if (row.look.background != kNoColour)
        SetLightBackground(*widget, row.look.background);
    if (row.look.text != kNoColour)
        SetTextColour(*widget, row.look.text);
    // A result label is not named here, because MakeLabel passes the accessible name to
    // MakeResultLabel instead.
    if (row.accessibleName != nullptr && !row.showsResult)
        widget->setAccessibleName(Text(row.accessibleName));
    return widget;
}

Qt::Alignment AlignmentOf(Alignment alignment) {
    switch (alignment) {
    case Alignment::TopLeft:
        return Qt::AlignLeft | Qt::AlignTop;
    case Alignment::TopCentre:
        return Qt::AlignHCenter | Qt::AlignTop;
    case Alignment::MiddleLeft:
        break;
    }
    // MiddleLeft, and any value outside the three cases, becomes left and vertically centred.
    return Qt::AlignLeft | Qt::AlignVCenter;
}

} // namespace

QFont FontOf(const Font& font) {
    if (font.family == nullptr)
        return DialogFont();
    const QFont::Weight weight = font.bold ? QFont::Bold : QFont::Normal;
    // Compares the text rather than the pointer, so any string that spells kSansSerif selects the
    // system sans-serif face.
    if (std::string_view(font.family) == kSansSerif)
        return SansSerifFont(font.points, weight);
    return FaceFont(QString::fromLatin1(font.family), font.points, weight);
}

QGroupBox* MakeFrame(const Control& row, QWidget& container, const ControlFont& font) {
    return Placed(new QGroupBox(Text(row.caption), &container), row, font);
}

QLabel* MakeLabel(const Control& row, QWidget& container, const ControlFont& font) {
    QLabel* label = Placed(new QLabel(Text(row.caption), &container), row, font);
    // MiddleLeft is skipped because left and vertically centred is already a QLabel's default
    // alignment.
    if (row.alignment != Alignment::MiddleLeft)
        label->setAlignment(AlignmentOf(row.alignment));
    if (row.showsResult)
        MakeResultLabel(*label, Text(row.accessibleName),
                        row.announce == Announce::CaptionAndValue);
    return label;
}

QLineEdit* MakeTextField(const Control& row, QWidget& container, const ControlFont& font) {
    // Made empty: a field made with its text lays it out in the application's font first.
    auto* field = Placed(new QLineEdit(&container), row, font);
    field->setMaxLength(std::numeric_limits<int>::max());
    field->setText(Text(row.caption));
    return field;
}

QPushButton* MakePushButton(const Control& row, QWidget& container, const ControlFont& font) {
    auto* button = new QPushButton(Text(row.caption), &container);
    // Both flags are cleared, so this button never becomes the window's default. Return then
    // presses it only through PressOnReturn, while it has the focus.
    button->setAutoDefault(false);
    button->setDefault(false);
    PressOnReturn(*button);
    // Unlike the other makers, this one sets the caption in the constructor and calls Placed last.
    return Placed(button, row, font);
}

OptionButton* MakeOptionButton(const Control& row, QWidget& container, const ControlFont& font) {
    return Placed(new OptionButton(Text(row.caption), &container), row, font);
}

QLabel* MakePicture(const Control& row, QWidget& container, const ControlFont& font) {
    QLabel* picture = Placed(new QLabel(&container), row, font);
    // A QLabel takes no focus by default; StrongFocus lets both Tab and a click give it the focus.
    picture->setFocusPolicy(Qt::StrongFocus);
    // Loads from the resource prefix ":/pictures/" joined to the table's picture name. For a row
    // without a picture, the path is just the prefix.
    ShowPicture(*picture, QStringLiteral(":/pictures/") + Text(row.picture));
    return picture;
}

QWidget* MakeControl(const Control& row, QWidget& container, const ControlFont& font) {
    switch (row.kind) {
    case ControlKind::Frame:
        return MakeFrame(row, container, font);
    case ControlKind::Label:
        return MakeLabel(row, container, font);
    case ControlKind::TextField:
        return MakeTextField(row, container, font);
    case ControlKind::PushButton:
        return MakePushButton(row, container, font);
    case ControlKind::OptionButton:
        return MakeOptionButton(row, container, font);
    case ControlKind::Picture:
        return MakePicture(row, container, font);
    }
    // Reached only for a kind value outside the enum, which yields no control.
    return nullptr;
}
