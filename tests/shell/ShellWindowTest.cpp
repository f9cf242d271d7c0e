/*
 * Qt Test suite for the shell's window helpers: twip arithmetic and pixel conversion, centring on
 * the screen, message boxes, the handler guard, menu marks, option buttons, deferred
 * first-exposure work and the program loop. RunWatchingBoxes runs a function and returns the
 * message boxes shown meanwhile, with their title, text, icon and button count. The tests count
 * these boxes and read their fields.
 */
#include "shell/core/ArithmeticErrors.h"
#include "shell/core/CentredEdge.h"
#include "shell/core/FloatCheck.h"
#include "shell/ui/CentreOnScreen.h"
#include "shell/ui/FirstExposure.h"
#include "shell/ui/HandlerGuard.h"
#include "shell/ui/MenuMark.h"
#include "shell/ui/OptionButton.h"
#include "shell/ui/ProgramStart.h"
#include "shell/ui/ShowMessage.h"
#include "shell/ui/Twips.h"
#include "tests/support/ModalBoxWatcher.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cfenv>
#include <limits>
#include <stdexcept>

// What a guarded handler throws in a row of guard_reports_error_and_keeps_earlier_writes.
enum class Thrown { Overflow, Float, Runtime, NonStandard };
// Registers both enums with Qt's meta-type system so that QTest data columns can hold them.
Q_DECLARE_METATYPE(Thrown)
Q_DECLARE_METATYPE(MessageStyle)

class ShellWindowTest : public QObject {
    Q_OBJECT

private slots:
    // The edge is half the spare length: (19200 - 19099) / 2 = 50.5 keeps the half twip, and
    // (15360 - 40000) / 2 = -12320 shows a window wider than the screen gives a negative edge.
    void centred_edge_is_half_the_spare_length_data() {
        QTest::addColumn<float>("screen");
        QTest::addColumn<float>("window");
        QTest::addColumn<float>("edge");
        QTest::newRow("100 twips narrower") << 19200.0f << 19100.0f << 50.0f;
        QTest::newRow("101 twips narrower gives a half twip") << 19200.0f << 19099.0f << 50.5f;
        QTest::newRow("as wide as the screen") << 19200.0f << 19200.0f << 0.0f;
        QTest::newRow("wider than the screen is not clamped") << 19200.0f << 19300.0f << -50.0f;
        QTest::newRow("far larger than the screen") << 15360.0f << 40000.0f << -12320.0f;
    }
    void centred_edge_is_half_the_spare_length() {
        QFETCH(float, screen);
        QFETCH(float, window);
        QFETCH(float, edge);
        QCOMPARE(CentredEdge(screen, window), edge);
    }

    // Infinity minus infinity is NaN, which CentredEdge must report as FloatError instead of
    // returning it.
    void centred_edge_of_infinite_sizes_raises_float_error() {
        constexpr float infinity = std::numeric_limits<float>::infinity();
        QVERIFY_THROWS_EXCEPTION(FloatError, CentredEdge(infinity, infinity));
    }

    void centred_edge_ignores_flags_left_by_earlier_work() {
        // Creating a native window may leave floating-point flags set just before the centring.
        std::feraiseexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
        // Passing shows that CentredEdge judges only its own arithmetic, not flags already set
        // when it starts.
        QCOMPARE(CentredEdge(19200.0f, 19099.0f), 50.5f);
    }

    // At 15 twips a pixel, 6420 / 15 = 428. 7.5 twips is half a pixel and rounds away from zero to
    // 1, and -757.5 / 15 = -50.5 rounds to -51.
    void twips_convert_at_fifteen_per_pixel_data() {
        QTest::addColumn<double>("twips");
        QTest::addColumn<int>("pixels");
        QTest::newRow("client width") << 6420.0 << 428;
        QTest::newRow("one pixel") << 15.0 << 1;
        QTest::newRow("under half a pixel") << 7.0 << 0;
        QTest::newRow("over half a pixel") << 8.0 << 1;
        QTest::newRow("half a pixel rounds away from zero") << 7.5 << 1;
        QTest::newRow("negative") << -120.0 << -8;
        QTest::newRow("negative half twip edge") << -757.5 << -51;
    }
    void twips_convert_at_fifteen_per_pixel() {
        QFETCH(double, twips);
        QFETCH(int, pixels);
        QCOMPARE(PixelsFromTwips(twips), pixels);
    }

    void twips_rect_converts_every_side() {
        // Each value converts on its own: 2880 / 15 = 192, -120 / 15 = -8, 2295 / 15 = 153 and
        // 3255 / 15 = 217. TwipsFromPixels is the inverse, 428 * 15 = 6420.
        QCOMPARE(TwipsRect(2880, -120, 2295, 3255), QRect(192, -8, 153, 217));
        QCOMPARE(TwipsSize(6420, 3840), QSize(428, 256));
        QCOMPARE(TwipsFromPixels(428), 6420.0f);
    }

    void centring_places_window_in_middle_of_screen() {
        QWidget window;
        window.resize(201, 100);
        CentreOnScreen(window);
        const QRect screen = window.screen()->geometry();
        const QRect frame = window.frameGeometry();
        // The frame is the client area grown by the platform's borders, an odd number of pixels
        // narrower than the screen: the half pixel left over is rounded.
        QCOMPARE(frame.size(), QSize(201, 100).grownBy(window.windowHandle()->frameMargins()));
        // The test needs an odd spare width to reach the half-pixel case, so an even one fails
        // here.
        QCOMPARE((screen.width() - frame.width()) % 2, 1);
        // The expected left edge goes through twips the same way centring does: 7 spare pixels
        // give 52.5 twips, half of 105, which is 3.5 pixels and rounds to 4.
        const int left = PixelsFromTwips((screen.width() - frame.width()) * 15.0 / 2.0);
        QCOMPARE(frame.topLeft(),
                 screen.topLeft() + QPoint(left, (screen.height() - frame.height()) / 2));
    }

    // Each MessageStyle maps to one Qt icon: Stop to Critical, Information to Information.
    void show_message_has_title_icon_and_one_button_data() {
        QTest::addColumn<MessageStyle>("style");
        QTest::addColumn<QMessageBox::Icon>("icon");
        QTest::newRow("stop") << MessageStyle::Stop << QMessageBox::Critical;
        QTest::newRow("information") << MessageStyle::Information << QMessageBox::Information;
    }
    void show_message_has_title_icon_and_one_button() {
        QFETCH(MessageStyle, style);
        QFETCH(QMessageBox::Icon, icon);
        const auto boxes = RunWatchingBoxes([&] { ShowMessage(QStringLiteral("Range?"), style); });
        QCOMPARE(boxes.size(), 1u);
        // The box title is Project1 whatever the text.
        QCOMPARE(boxes[0].title, QStringLiteral("Project1"));
        QCOMPARE(boxes[0].text, QStringLiteral("Range?"));
        QCOMPARE(boxes[0].icon, icon);
        QCOMPARE(boxes[0].buttonCount, 1);
    }

    // Overflow and float errors each have their own message. Any other exception, derived from
    // std::exception or not, gets kUnexpectedMessage.
    void guard_reports_error_and_keeps_earlier_writes_data() {
        QTest::addColumn<Thrown>("thrown");
        QTest::addColumn<QString>("message");
        QTest::newRow("overflow") << Thrown::Overflow << QString::fromUtf8(kOverflowMessage);
        QTest::newRow("float") << Thrown::Float << QString::fromUtf8(kFloatMessage);
        QTest::newRow("other standard") << Thrown::Runtime << QString::fromUtf8(kUnexpectedMessage);
        QTest::newRow("not an exception class")
            << Thrown::NonStandard << QString::fromUtf8(kUnexpectedMessage);
    }
    void guard_reports_error_and_keeps_earlier_writes() {
        QFETCH(Thrown, thrown);
        QFETCH(QString, message);
        int written = 0;
        const auto boxes = RunWatchingBoxes([&] {
            RunGuarded([&] {
                written = 1;
                switch (thrown) {
                case Thrown::Overflow:
                    throw OverflowError();
                case Thrown::Float:
                    throw FloatError();
                case Thrown::Runtime:
                    throw std::runtime_error("broken");
                case Thrown::NonStandard:
                    // An int derives from no exception class, so this row needs the guard to catch
                    // every thrown type.
                    throw 42;
                }
                written = 2;
            });
        });
        // Only 1 is written: the guard stops the handler at the throw but does not undo what it
        // wrote before.
        QCOMPARE(written, 1);
        QCOMPARE(boxes.size(), 1u);
        QCOMPARE(boxes[0].title, QStringLiteral("Project1"));
        // Every row is reported with the Critical icon, whatever was thrown.
        QCOMPARE(boxes[0].icon, QMessageBox::Critical);
        QCOMPARE(boxes[0].text, message);
    }

    // These flags are raised before RunGuarded starts. The guard must forget them, because
    // FloatCheck inside the handler must not throw: checked becomes true and no box appears.
    void guard_forgets_stale_float_flags() {
        std::feraiseexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO);
        bool checked = false;
        const auto boxes = RunWatchingBoxes([&] {
            RunGuarded([&] {
                FloatCheck();
                checked = true;
            });
        });
        QVERIFY(checked);
        QCOMPARE(boxes.size(), 0u);
    }

    // Click throws every time. Both clicks must reach it and each must give one box, so the
    // connection still works after the first error.
    void connected_handler_survives_error_and_runs_again() {
        QWidget window;
        auto* button = new QPushButton(QStringLiteral("Calculate"), &window);
        struct Counter : QObject {
            int runs = 0;
            void Click() {
                ++runs;
                throw OverflowError();
            }
        } counter;
        ConnectHandler(button, &QPushButton::clicked, &counter, &Counter::Click);
        for (int click = 1; click <= 2; ++click) {
            const auto boxes = RunWatchingBoxes([&] { button->click(); });
            QCOMPARE(boxes.size(), 1u);
            QCOMPARE(counter.runs, click);
        }
    }

    // Triggering the entry never changes its mark; only SetMenuMark does, and setting the same
    // mark twice leaves it set.
    void menu_mark_is_set_only_by_its_caller() {
        QAction entry(QStringLiteral("Normal"));
        entry.trigger();
        QVERIFY(!entry.isChecked());
        SetMenuMark(entry, true);
        QVERIFY(entry.isChecked());
        SetMenuMark(entry, true);
        QVERIFY(entry.isChecked());
        SetMenuMark(entry, false);
        QVERIFY(!entry.isChecked());
        entry.trigger();
        QVERIFY(!entry.isChecked());
    }

    void option_button_takes_click_on_wrapped_caption() {
        QWidget window;
        auto* option = new OptionButton(QStringLiteral("Long Range (Non-Reflex)"), &window);
        // The box is 81 by 33 pixels (1215 / 15, 495 / 15), where the caption is expected to wrap.
        // The click at (70, 28) lands in the lower part of the button.
        option->setGeometry(TwipsRect(360, 1440, 1215, 495));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(70, 28));
        QVERIFY(option->isChecked());
    }

    // Work put off until a window is on the screen waits for a window never shown yet, runs once,
    // and runs at once for a window already exposed.
    void first_exposure_waits_for_the_window_then_runs_once() {
        QWidget window;
        auto* child = new QWidget(&window);
        int runs = 0;
        AtFirstExposure(*child, [&runs] { ++runs; });
        // The child has never been on screen, so processing events must not run the work yet.
        QCoreApplication::processEvents();
        QCOMPARE(runs, 0);

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(runs, 1);
        // Hiding and showing again exposes the window anew, yet the work must not run a second
        // time.
        window.hide();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        QCOMPARE(runs, 1);

        // The window has already been exposed, so this work runs at once inside AtFirstExposure,
        // with no event processing, and runs becomes 2.
        AtFirstExposure(*child, [&runs] { ++runs; });
        QCOMPARE(runs, 2);
    }

    // The single-shot timer fires only once the event loop runs, and hiding the window ends
    // RunWindowProgram with exit code 0. The load callback sees the window still hidden, so
    // loading runs once and comes before show.
    void program_loads_once_before_show_and_ends_when_window_hidden() {
        QWidget window;
        int loads = 0;
        bool visibleAtLoad = true;
        QTimer::singleShot(0, &window, [&window] { window.hide(); });
        const int exitCode = RunWindowProgram(*qApp, window, [&] {
            ++loads;
            visibleAtLoad = window.isVisible();
        });
        QCOMPARE(exitCode, 0);
        QCOMPARE(loads, 1);
        QVERIFY(!visibleAtLoad);
        QVERIFY(window.isHidden());
    }

    // A load callback that throws FloatError still lets the window show and gives one box with the
    // float message. The timer polls every 10 ms and hides the window once it is visible, which
    // ends the run.
    void program_goes_on_after_load_error() {
        QWidget window;
        bool shown = false;
        QTimer hideOnceShown;
        hideOnceShown.setInterval(10);
        QObject::connect(&hideOnceShown, &QTimer::timeout, &window, [&] {
            if (window.isVisible()) {
                shown = true;
                window.hide();
            }
        });
        hideOnceShown.start();
        int exitCode = -1;
        const auto boxes = RunWatchingBoxes(
            [&] { exitCode = RunWindowProgram(*qApp, window, [] { throw FloatError(); }); });
        QCOMPARE(exitCode, 0);
        QVERIFY(shown);
        QCOMPARE(boxes.size(), 1u);
        QCOMPARE(boxes[0].text, QString::fromUtf8(kFloatMessage));
    }
};

// QTEST_MAIN creates the QApplication that qApp refers to in the program tests. The moc include is
// needed because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(ShellWindowTest)
#include "ShellWindowTest.moc"
