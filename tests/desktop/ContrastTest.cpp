// Every text of every window stays legible under the desktop's light palette and under a
// dark one: text against the background it is drawn on keeps a contrast of at least 4.5:1
// (WCAG 2). The red texts keep the colour the layout gives them whatever the palette; their
// contrast is reported, not judged.

#include "tests/desktop/DarkPalette.h"
#include "tests/desktop/ProgramWindows.h"
#include "tests/support/ScriptedRandom.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// The palette a row starts the window under, and whether a dark one follows once it is built
// (the user switches the desktop's theme while the program runs).
enum class Theme { Light, Dark, DarkAfterStart };

// WCAG 2 relative luminance of an sRGB colour.
double Luminance(const QColor& colour) {
    const auto linear = [](int channel) {
        const double value = channel / 255.0;
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) +
           0.0722 * linear(colour.blue());
}

// WCAG 2 contrast ratio, from 1 (none) to 21 (black on white).
double Contrast(const QColor& one, const QColor& other) {
    const double a = Luminance(one) + 0.05;
    const double b = Luminance(other) + 0.05;
    return a > b ? a / b : b / a;
}

// The colour behind a control's caption: its own background if it fills one, else that of the
// nearest container that does; a window always fills its own.
QColor BackgroundBehind(const QWidget& control) {
    for (const QWidget* at = &control; at != nullptr; at = at->parentWidget())
        if (at->autoFillBackground() || at->isWindow())
            return at->palette().color(QPalette::Window);
    return {};
}

// One text as drawn: its colour and the colour behind it.
struct DrawnText {
    QString control;
    QColor text;
    QColor background;
};

// Every text of a window: captions of labels, frames and option buttons on the background
// behind them, push buttons' captions on the button, and text fields' texts on the field.
std::vector<DrawnText> DrawnTexts(const QWidget& window) {
    std::vector<DrawnText> texts;
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (!label->text().isEmpty())
            texts.push_back({label->objectName(), label->palette().color(QPalette::WindowText),
                             BackgroundBehind(*label)});
    for (const QGroupBox* frame : window.findChildren<QGroupBox*>())
        texts.push_back({frame->objectName(), frame->palette().color(QPalette::WindowText),
                         BackgroundBehind(*frame)});
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (button->objectName().startsWith(u"Option"))
            texts.push_back({button->objectName(), button->palette().color(QPalette::WindowText),
                             BackgroundBehind(*button)});
        else
            texts.push_back({button->objectName(), button->palette().color(QPalette::ButtonText),
                             button->palette().color(QPalette::Button)});
    }
    for (const QLineEdit* field : window.findChildren<QLineEdit*>())
        texts.push_back({field->objectName(), field->palette().color(QPalette::Text),
                         field->palette().color(QPalette::Base)});
    return texts;
}

// The texts that the Rodazod layout sets in red, RGB(255, 0, 0), on every palette.
const QStringList kRedTexts = {"lblHead",     "lblLLegs",   "lblThruster", "txtHead",   "txtLLegs",
                               "txtThruster", "txtWeapon1", "txtWeapon5",  "txtWeapon9"};

void UseLightPalette() {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(QApplication::style()->standardPalette());
}

} // namespace

Q_DECLARE_METATYPE(Theme)

class ContrastTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { UseLightPalette(); }

    void every_text_stays_legible_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<Theme>("theme");
        for (const QString& program : kPrograms) {
            QTest::addRow("%s light", qPrintable(program)) << program << Theme::Light;
            QTest::addRow("%s dark", qPrintable(program)) << program << Theme::Dark;
            QTest::addRow("%s dark after start", qPrintable(program))
                << program << Theme::DarkAfterStart;
        }
    }
    void every_text_stays_legible() {
        QFETCH(QString, program);
        QFETCH(Theme, theme);
        if (theme == Theme::Dark)
            UseDarkPalette();
        else
            UseLightPalette();
        ScriptedRandom random;
        const auto window = MakeProgramWindow(program, random);
        QVERIFY(window != nullptr);
        if (theme == Theme::DarkAfterStart) {
            QApplication::setPalette(DarkPalette());
            QCoreApplication::sendPostedEvents(); // the change reaches widgets as events
            QCOMPARE(window->palette().color(QPalette::Window),
                     DarkPalette().color(QPalette::Window));
        }

        const QColor red(255, 0, 0);
        double lowest = 21.0;
        QString lowestControl;
        for (const DrawnText& drawn : DrawnTexts(*window)) {
            const double contrast = Contrast(drawn.text, drawn.background);
            if (kRedTexts.contains(drawn.control)) {
                QCOMPARE(drawn.text, red);
                qInfo("%s: red on %s, %.2f:1", qPrintable(drawn.control),
                      qPrintable(drawn.background.name()), contrast);
                continue;
            }
            QVERIFY2(contrast >= 4.5,
                     qPrintable(QStringLiteral("%1: %2 on %3 is %4:1")
                                    .arg(drawn.control, drawn.text.name(), drawn.background.name())
                                    .arg(contrast, 0, 'f', 2)));
            if (contrast < lowest) {
                lowest = contrast;
                lowestControl = drawn.control;
            }
        }
        qInfo("lowest contrast of the other texts: %.2f:1 (%s)", lowest, qPrintable(lowestControl));
    }

    // Under the light palette the texts whose colour the layout leaves open look exactly as
    // the palette draws them: making them legible on dark desktops changed nothing here.
    void light_palette_colours_stay_the_palettes_data() { AddProgramRows(); }
    void light_palette_colours_stay_the_palettes() {
        UseLightPalette();
        ScriptedRandom random;
        const auto window = MakeProgramWindow(QString::fromLatin1(QTest::currentDataTag()), random);
        QVERIFY(window != nullptr);
        const QPalette palette = QApplication::palette();
        for (const QLabel* label : window->findChildren<QLabel*>())
            if (!label->text().isEmpty() && !kRedTexts.contains(label->objectName()))
                QVERIFY2(label->palette().color(QPalette::WindowText) ==
                             palette.color(QPalette::WindowText),
                         qPrintable(label->objectName()));
        for (const QLineEdit* field : window->findChildren<QLineEdit*>())
            if (!kRedTexts.contains(field->objectName())) {
                QVERIFY2(field->palette().color(QPalette::Text) == palette.color(QPalette::Text),
                         qPrintable(field->objectName()));
                QVERIFY2(field->palette().color(QPalette::Base) == palette.color(QPalette::Base),
                         qPrintable(field->objectName()));
            }
    }
};

QTEST_MAIN(ContrastTest)
#include "ContrastTest.moc"
