#include "shell/ui/FormControls.h"

#include "shell/ui/Fonts.h"
#include "shell/ui/OptionButton.h"
#include "shell/ui/Picture.h"
#include "shell/ui/ResultLabel.h"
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

QString Text(const char* text) {
    return text != nullptr ? QString::fromUtf8(text) : QString();
}

QColor ColourOf(Rgb rgb) {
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
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, ColourOf(colour));
    palette.setColor(QPalette::WindowText, ColourOf(kBlack));
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

// What every control gets: its name, its box and its colours.
template <typename Widget> Widget* Placed(Widget* widget, const Control& row) {
    widget->setObjectName(QString::fromLatin1(row.name));
    widget->setGeometry(TwipsRect(row.box.left, row.box.top, row.box.width, row.box.height));
    if (row.look.background != kNoColour)
        SetLightBackground(*widget, row.look.background);
    if (row.look.text != kNoColour)
        SetTextColour(*widget, row.look.text);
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
    return Qt::AlignLeft | Qt::AlignVCenter;
}

} // namespace

QFont FontOf(const Font& font) {
    if (font.family == nullptr)
        return DialogFont();
    const QFont::Weight weight = font.bold ? QFont::Bold : QFont::Normal;
    if (std::string_view(font.family) == kSansSerif)
        return SansSerifFont(font.points, weight);
    return FaceFont(QString::fromLatin1(font.family), font.points, weight);
}

QGroupBox* MakeFrame(const Control& row, QWidget& container) {
    return Placed(new QGroupBox(Text(row.caption), &container), row);
}

QLabel* MakeLabel(const Control& row, QWidget& container) {
    QLabel* label = Placed(new QLabel(Text(row.caption), &container), row);
    if (row.alignment != Alignment::MiddleLeft)
        label->setAlignment(AlignmentOf(row.alignment));
    if (row.font.family != nullptr)
        label->setFont(FontOf(row.font));
    if (row.showsResult)
        MakeResultLabel(*label, Text(row.accessibleName));
    return label;
}

QLineEdit* MakeTextField(const Control& row, QWidget& container) {
    auto* field = new QLineEdit(&container);
    field->setMaxLength(std::numeric_limits<int>::max());
    field->setText(Text(row.caption));
    return Placed(field, row);
}

QPushButton* MakePushButton(const Control& row, QWidget& container) {
    auto* button = new QPushButton(Text(row.caption), &container);
    button->setAutoDefault(false);
    button->setDefault(false);
    return Placed(button, row);
}

OptionButton* MakeOptionButton(const Control& row, QWidget& container) {
    return Placed(new OptionButton(Text(row.caption), &container), row);
}

QLabel* MakePicture(const Control& row, QWidget& container) {
    QLabel* picture = Placed(new QLabel(&container), row);
    picture->setFocusPolicy(Qt::StrongFocus);
    ShowPicture(*picture, QStringLiteral(":/pictures/") + Text(row.picture));
    return picture;
}

QWidget* MakeControl(const Control& row, QWidget& container) {
    switch (row.kind) {
    case ControlKind::Frame:
        return MakeFrame(row, container);
    case ControlKind::Label:
        return MakeLabel(row, container);
    case ControlKind::TextField:
        return MakeTextField(row, container);
    case ControlKind::PushButton:
        return MakePushButton(row, container);
    case ControlKind::OptionButton:
        return MakeOptionButton(row, container);
    case ControlKind::Picture:
        return MakePicture(row, container);
    }
    return nullptr;
}
