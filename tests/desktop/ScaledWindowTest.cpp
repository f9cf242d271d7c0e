// The windows at the screen's scale factor: CTest runs this binary at QT_SCALE_FACTOR 1, 1.5
// and 2. Layouts keep their proportions, every caption fits its control, and the pictures and
// the icon come at the screen's density.

#include "shell/ui/OptionButton.h"
#include "shell/ui/ProgramStart.h"
#include "tests/desktop/ProgramWindows.h"
#include "tests/support/ScriptedRandom.h"
#include "tests/support/WindowUnderTest.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// The part of a control's box, in its own coordinates, that no control stacked above it covers
// from below across its whole width (Picture1 over the foot of the missiles title).
QRect UncoveredRect(const QWidget& control) {
    QRect box = control.geometry();
    const QObjectList& siblings = control.parentWidget()->children();
    for (qsizetype i = siblings.indexOf(&control) + 1; i < siblings.size(); ++i) {
        const auto* above = qobject_cast<const QWidget*>(siblings.at(i));
        if (above == nullptr || above->isHidden())
            continue;
        const QRect cover = above->geometry();
        if (cover.left() <= box.left() && cover.right() >= box.right() && cover.top() > box.top() &&
            cover.top() <= box.bottom())
            box.setBottom(cover.top() - 1);
    }
    return box.translated(-control.geometry().topLeft());
}

QString Describe(const QWidget& control, const QString& caption, const QRect& room,
                 const QRect& needed) {
    return QStringLiteral("%1 \"%2\" needs %3 x %4 at (%5, %6), has %7 x %8 at (%9, %10)")
        .arg(control.objectName(), caption)
        .arg(needed.width())
        .arg(needed.height())
        .arg(needed.left())
        .arg(needed.top())
        .arg(room.width())
        .arg(room.height())
        .arg(room.left())
        .arg(room.top());
}

// Whether a caption of one line fits the room: as wide and as high as the font draws it.
bool LineFits(const QFontMetrics& metrics, const QString& caption, const QRect& room) {
    return metrics.horizontalAdvance(caption) <= room.width() && metrics.height() <= room.height();
}

// The captions of one window that do not fit their controls, each described; empty when all fit.
// Labels: the caption's line inside the box (minus what lies above it). Push buttons: inside the
// contents rectangle the style leaves within the button's frame. Option buttons: the wrapped
// lines inside the room right of the indicator. Frames: the style's caption rectangle inside the
// frame's box, at least as large as the caption.
QStringList UnfitCaptions(const QWidget& window) {
    QStringList unfit;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->text().isEmpty())
            continue; // a picture box
        const QRect room = UncoveredRect(*label) & label->contentsRect();
        const QFontMetrics metrics = label->fontMetrics();
        if (!LineFits(metrics, label->text(), room))
            unfit << Describe(
                *label, label->text(), room,
                QRect(0, 0, metrics.horizontalAdvance(label->text()), metrics.height()));
    }
    for (const QPushButton* button : window.findChildren<QPushButton*>()) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        if (button->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        const QRect room =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const QFontMetrics metrics = button->fontMetrics();
        if (!LineFits(metrics, button->text(), room))
            unfit << Describe(
                *button, button->text(), room,
                QRect(0, 0, metrics.horizontalAdvance(button->text()), metrics.height()));
    }
    for (const QAbstractButton* radio : window.findChildren<QAbstractButton*>()) {
        const auto* option = dynamic_cast<const OptionButton*>(radio);
        if (option == nullptr)
            continue;
        const QRect room = option->captionRect();
        const QRect needed =
            option->fontMetrics().boundingRect(room, OptionButton::kCaptionFlags, option->text());
        if (!room.contains(needed))
            unfit << Describe(*option, option->text(), room, needed);
    }
    for (const QGroupBox* frame : window.findChildren<QGroupBox*>()) {
        QStyleOptionGroupBox option;
        option.initFrom(frame);
        option.text = frame->title();
        option.lineWidth = 1;
        option.midLineWidth = 0;
        option.textAlignment = frame->alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        option.features = frame->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
        const QRect caption = frame->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                             QStyle::SC_GroupBoxLabel, frame);
        const QFontMetrics metrics = frame->fontMetrics();
        const QRect needed(caption.topLeft(),
                           QSize(metrics.horizontalAdvance(frame->title()), metrics.height()));
        const QRect room = UncoveredRect(*frame);
        if (!room.contains(caption) || !caption.contains(needed))
            unfit << Describe(*frame, frame->title(), room & caption, needed);
    }
    return unfit;
}

} // namespace

class ScaledWindowTest : public QObject {
    Q_OBJECT

private:
    WindowUnderTest<QMainWindow> under_;

    // Builds and shows the window of the row's program (the row's tag), laid out and polished
    // by the style as the user sees it.
    void showWindow() {
        under_.make([&](ScriptedRandom& random) {
            return MakeProgramWindow(QString::fromLatin1(QTest::currentDataTag()), random);
        });
        QVERIFY(under_.window != nullptr);
        under_.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(under_.window.get()));
    }

    static qreal screenDensity() { return qApp->devicePixelRatio(); }

private slots:
    void initTestCase() {
        qInfo("device pixels per device-independent pixel: %g", screenDensity());
    }

    void cleanup() { under_.reset(); }

    void every_caption_fits_its_control_data() { AddProgramRows(); }
    void every_caption_fits_its_control() {
        showWindow();
        const QStringList unfit = UnfitCaptions(*under_.window);
        QVERIFY2(unfit.isEmpty(), qPrintable(unfit.join(QStringLiteral("; "))));
    }

    // The client area keeps its size in device-independent pixels and is drawn at the screen's
    // own density, so everything scales together and text is drawn at full resolution.
    void layout_keeps_its_proportions_data() {
        QTest::addColumn<QSize>("client");
        QTest::newRow("missiles") << QSize(428, 256);
        QTest::newRow("nuclear") << QSize(347, 217);
        QTest::newRow("rodazod") << QSize(552, 312);
    }
    void layout_keeps_its_proportions() {
        QFETCH(QSize, client);
        showWindow();
        QWidget* area = under_.window->centralWidget();
        QCOMPARE(area->size(), client);
        const QPixmap drawn = area->grab();
        QCOMPARE(drawn.devicePixelRatio(), screenDensity());
        QCOMPARE(drawn.deviceIndependentSize().toSize(), client);
    }

    void pictures_come_at_the_screen_density_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("missiles") << QSize(300, 169);
        QTest::newRow("nuclear") << QSize(154, 216);
    }
    void pictures_come_at_the_screen_density() {
        QFETCH(QSize, size);
        showWindow();
        const auto* box = under_.window->findChild<QLabel*>(QStringLiteral("Picture1"));
        QVERIFY(box != nullptr);
        const QPixmap picture = box->pixmap();
        QCOMPARE(picture.deviceIndependentSize().toSize(), size);
        // Above one device pixel per pixel the double-density picture is shown, never the
        // single one blown up.
        QCOMPARE(picture.devicePixelRatio(), screenDensity() > 1.0 ? 2.0 : 1.0);
    }

    // A window manager asks for the icon at 16 and 32 pixels for title bars and at 48 for task
    // switchers; at every density the icon holds a picture at least that many device pixels
    // wide, so nothing is blown up.
    void icon_has_a_picture_for_every_size_and_density() {
        const QIcon icon = ProgramIcon();
        const QList<QSize> sizes = icon.availableSizes();
        for (const int side : {16, 32, 48, 64, 128})
            QVERIFY2(sizes.contains(QSize(side, side)), qPrintable(QString::number(side)));
        for (const int side : {16, 32, 48}) {
            const int needed = qCeil(side * screenDensity());
            QVERIFY2(std::ranges::any_of(sizes, [needed](QSize s) { return s.width() >= needed; }),
                     qPrintable(QString::number(side)));
            const QPixmap shown = icon.pixmap(QSize(side, side), screenDensity());
            QCOMPARE(shown.deviceIndependentSize().toSize(), QSize(side, side));
        }
    }
};

QTEST_MAIN(ScaledWindowTest)
#include "ScaledWindowTest.moc"
