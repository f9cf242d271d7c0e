/*
 * Drives the frmNuclear window through Qt Test the way a user would, finding its controls by
 * object name, and checks its layout, fonts, picture, focus order, location menu, the damage a
 * press shows and the message boxes that failures raise. Each window is built around a
 * ScriptedRandom, whose scripted draws fix the damage and whose call record shows whether a press
 * drew. Slots ending in _data fill the rows for the slot of the same name. Presses run through
 * Controls::calculate, so any message box a click opens comes back as a list rather than stopping
 * the test.
 */
#include "nuclear/ui/frmNuclear.h"
#include "nuclear/core/BlastLocation.h"
#include "shell/ui/HandlerGuard.h"
#include "tests/support/ModalBoxWatcher.h"
#include "tests/support/ScriptedRandom.h"

#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace std::string_literals;

namespace {

// The controls a test works with, found the way a user would tell them apart: by name.
struct Controls {
    // A control that is missing or renamed leaves its pointer null; complete() catches that before
    // any test dereferences it.
    explicit Controls(const frmNuclear& window)
        : txtYield(window.findChild<QLineEdit*>(u"txtYield"_s)),
          txtRange(window.findChild<QLineEdit*>(u"txtRange"_s)),
          Command1(window.findChild<QPushButton*>(u"Command1"_s)),
          Command2(window.findChild<QPushButton*>(u"Command2"_s)),
          labelOutput(window.findChild<QLabel*>(u"labelOutput"_s)),
          Picture1(window.findChild<QLabel*>(u"Picture1"_s)),
          mnuAtmosphere(window.findChild<QAction*>(u"mnuAtmosphere"_s)),
          mnuSpace(window.findChild<QAction*>(u"mnuSpace"_s)) {}

    // Every test checks this first, so a missing control fails as a verification instead of a
    // crash.
    bool complete() const {
        return txtYield && txtRange && Command1 && Command2 && labelOutput && Picture1 &&
               mnuAtmosphere && mnuSpace;
    }

    // Chooses locations from the menu, one letter per choice: 'A' Atmosphere, 'S' Space.
    void chooseLocations(const QString& choices) const {
        // Any letter other than 'A' chooses Space.
        for (const QChar choice : choices)
            (choice == u'A' ? mnuAtmosphere : mnuSpace)->trigger();
    }

    // Types the two inputs and presses Calculate; returns the message boxes that came.
    std::vector<SeenBox> calculate(const QString& yield, const QString& range) const {
        // Both texts are set before the click, since the click reads them at once.
        txtYield->setText(yield);
        txtRange->setText(range);
        // The click runs inside RunWatchingBoxes, so a box that the press opens is returned
        // instead of blocking the test.
        return RunWatchingBoxes([this] { Command1->click(); });
    }

    // Pointers into children that the window owns through Qt's object tree; they are valid only
    // while that window lives.
    QLineEdit* txtYield;
    QLineEdit* txtRange;
    QPushButton* Command1;
    QPushButton* Command2;
    QLabel* labelOutput;
    QLabel* Picture1;
    QAction* mnuAtmosphere;
    QAction* mnuSpace;
};

} // namespace

// Qt Test runs each private slot as one test, once per row for slots that have a _data partner.
class frmNuclearTest : public QObject {
    Q_OBJECT

private slots:
    void controls_have_their_places_captions_and_alignment_data();
    void controls_have_their_places_captions_and_alignment();
    void window_starts_in_space_with_an_unmarked_location_menu();
    void labels_carry_their_fonts_and_show_whole_captions_and_buttons_are_not_default();
    void picture_is_unscaled_and_its_top_strip_is_cut_off();
    void focus_starts_on_txtYield_and_tabs_through_the_controls();
    void location_menu_sets_the_code_and_only_the_chosen_mark_data();
    void location_menu_sets_the_code_and_only_the_chosen_mark();
    void calculate_shows_the_damage_data();
    void calculate_shows_the_damage();
    void missing_input_shows_a_stop_message_and_keeps_the_output_data();
    void missing_input_shows_a_stop_message_and_keeps_the_output();
    void float_error_is_reported_and_keeps_the_output_data();
    void float_error_is_reported_and_keeps_the_output();
    void end_hides_the_window_and_keeps_its_state();
};

// The row tag is looked up as an object name, so each tag must match its control's objectName
// exactly.
void frmNuclearTest::controls_have_their_places_captions_and_alignment_data() {
    QTest::addColumn<QRect>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("horizontal");

    // Twips divided by 15; alignment 0 for controls that are not labels.
    const int left = Qt::AlignLeft;
    const int centre = Qt::AlignHCenter;
    // Example: the box (16, 0, 169, 25) is 240, 0, 2535 and 375 twips divided by 15.
    QTest::newRow("Label1") << QRect(16, 0, 169, 25) << "Nuclear Weapons" << left;
    QTest::newRow("Label2") << QRect(8, 40, 81, 17) << "Yield in Kilotons" << centre;
    QTest::newRow("txtYield") << QRect(8, 64, 81, 33) << "0" << 0;
    QTest::newRow("Label3") << QRect(104, 40, 81, 17) << "Range [m]" << centre;
    QTest::newRow("txtRange") << QRect(104, 64, 81, 33) << "0" << 0;
    QTest::newRow("Command1") << QRect(8, 120, 81, 33) << "Calculate" << 0;
    QTest::newRow("Label4") << QRect(104, 112, 81, 17) << "Damage [MDC]" << left;
    QTest::newRow("labelOutput") << QRect(96, 128, 81, 25) << "0" << centre;
    QTest::newRow("Command2") << QRect(8, 176, 81, 33) << "End" << 0;
    // The top of -8 puts Picture1's first eight rows above the client area, which the picture test
    // checks pixel by pixel.
    QTest::newRow("Picture1") << QRect(192, -8, 153, 217) << "" << left;
}

void frmNuclearTest::controls_have_their_places_captions_and_alignment() {
    QFETCH(QRect, box);
    QFETCH(QString, text);
    QFETCH(int, horizontal);
    ScriptedRandom random;
    const frmNuclear window(random);

    // The tag of the running row, for example "Label2", is the name that is searched for.
    const auto* control = window.findChild<QWidget*>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(control != nullptr);
    // Geometry is relative to the parent, so the control must sit directly in the central widget
    // for the boxes to hold.
    QCOMPARE(control->parentWidget(), window.centralWidget());
    QCOMPARE(control->geometry(), box);
    // The text property serves labels, line edits and buttons alike; Picture1 must have an empty
    // one.
    QCOMPARE(control->property("text").toString(), text);
    // Alignment is checked only for labels, so the 0 in the other rows is never read; every label
    // must also be top-aligned.
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        QCOMPARE(static_cast<int>(label->alignment() & Qt::AlignHorizontal_Mask), horizontal);
        QCOMPARE(static_cast<int>(label->alignment() & Qt::AlignVertical_Mask),
                 static_cast<int>(Qt::AlignTop));
    }
}

void frmNuclearTest::window_starts_in_space_with_an_unmarked_location_menu() {
    ScriptedRandom random;
    const frmNuclear window(random);
    const Controls c(window);
    QVERIFY(c.complete());

    QCOMPARE(window.windowTitle(), u"Nuclear Weapons"_s);
    // 347 by 217 pixels is 5205 by 3255 twips.
    QCOMPARE(window.centralWidget()->size(), QSize(347, 217));
    // The location is Space from the start even though neither menu item is marked.
    QCOMPARE(window.BlastLocation(), Location::Space);

    const QList<QAction*> menus = window.menuBar()->actions();
    QCOMPARE(menus.size(), 1);
    QCOMPARE(menus.front()->objectName(), u"mnuLocation"_s);
    QCOMPARE(menus.front()->text(), u"&Location"_s);
    // The menu holds exactly these two items in this order; the next check makes sure no About
    // item exists.
    QCOMPARE(menus.front()->menu()->actions(), (QList<QAction*>{c.mnuAtmosphere, c.mnuSpace}));
    QCOMPARE(c.mnuAtmosphere->text(), u"&Atmosphere"_s);
    QCOMPARE(c.mnuSpace->text(), u"&Space"_s);
    QVERIFY(!c.mnuAtmosphere->isChecked());
    QVERIFY(!c.mnuSpace->isChecked());
    QVERIFY(window.findChild<QAction*>(u"mnuAbout"_s) == nullptr);
}

void frmNuclearTest::
    labels_carry_their_fonts_and_show_whole_captions_and_buttons_are_not_default() {
    ScriptedRandom random;
    const frmNuclear window(random);
    const Controls c(window);
    QVERIFY(c.complete());

    const QFont title = window.findChild<QLabel*>(u"Label1"_s)->font();
    // QFontInfo reports the family actually resolved rather than the one asked for, so this holds
    // only where Liberation Sans is installed.
    QCOMPARE(QFontInfo(title).family(), u"Liberation Sans"_s); // Arial's metric twin
    QCOMPARE(title.pointSizeF(), 14.25);
    QVERIFY(title.bold());

    const QFont output = c.labelOutput->font();
    QCOMPARE(output.pointSizeF(), 12.0);
    QVERIFY(!output.bold());
    QVERIFY(!output.italic());

    // The labels in the window's own font show their whole captions.
    for (const char* name : {"Label2", "Label3", "Label4"}) {
        const auto* label = window.findChild<QLabel*>(QString::fromLatin1(name));
        QVERIFY(label != nullptr);
        // The caption's advance width in the label's own font must fit in the label's width, or it
        // would be clipped.
        QVERIFY2(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->width(),
                 name);
    }

    // Neither End nor Calculate may be a default or auto-default button.
    for (const QPushButton* button : {c.Command1, c.Command2}) {
        QVERIFY(!button->isDefault());
        QVERIFY(!button->autoDefault());
    }
}

// The picture is 154 pixels wide but the label only 153, so its last column is never shown.
void frmNuclearTest::picture_is_unscaled_and_its_top_strip_is_cut_off() {
    ScriptedRandom random;
    const frmNuclear window(random);
    const Controls c(window);
    QVERIFY(c.complete());

    const QImage picture(u":/pictures/nuclear-flash.ppm"_s);
    QCOMPARE(picture.size(), QSize(154, 216));
    QCOMPARE(c.Picture1->pixmap().size(), picture.size());
    QVERIFY(!c.Picture1->hasScaledContents());

    // The client area shows the picture from its row 8 on: the 120 twips above the client area
    // are cut off, and so are the picture's last column and the rows below the box.
    const QImage client =
        window.centralWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage shown = picture.convertToFormat(QImage::Format_RGB32);
    // Client row 0 shows picture row 8; the 208 rows compared are the 216 picture rows less the
    // eight above the client area.
    QCOMPARE(client.copy(192, 0, 153, 208), shown.copy(0, 8, 153, 208));
}

void frmNuclearTest::focus_starts_on_txtYield_and_tabs_through_the_controls() {
    ScriptedRandom random;
    frmNuclear window(random);
    const Controls c(window);
    QVERIFY(c.complete());
    // Form_Load runs before show, and the window must be active before the focus widget means
    // anything.
    window.Form_Load();
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QCOMPARE(QApplication::focusWidget(), c.txtYield);
    // Tab goes through Picture1 and wraps back to txtYield, so the picture takes focus in turn.
    for (QWidget* next :
         std::vector<QWidget*>{c.txtRange, c.Command1, c.Command2, c.Picture1, c.txtYield}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
}

void frmNuclearTest::location_menu_sets_the_code_and_only_the_chosen_mark_data() {
    QTest::addColumn<QString>("choices");
    QTest::addColumn<Int16>("location");
    QTest::addColumn<bool>("atmosphereMarked");
    QTest::addColumn<bool>("spaceMarked");

    // The last choice wins, and choosing the same item again keeps its mark.
    QTest::newRow("atmosphere") << "A" << Location::Atmosphere << true << false;
    QTest::newRow("atmosphere twice") << "AA" << Location::Atmosphere << true << false;
    QTest::newRow("atmosphere then space") << "AS" << Location::Space << false << true;
    QTest::newRow("space") << "S" << Location::Space << false << true;
    QTest::newRow("space twice then atmosphere") << "SSA" << Location::Atmosphere << true << false;
}

void frmNuclearTest::location_menu_sets_the_code_and_only_the_chosen_mark() {
    QFETCH(QString, choices);
    QFETCH(Int16, location);
    QFETCH(bool, atmosphereMarked);
    QFETCH(bool, spaceMarked);
    ScriptedRandom random;
    const frmNuclear window(random);
    const Controls c(window);
    QVERIFY(c.complete());

    c.chooseLocations(choices);

    QCOMPARE(window.BlastLocation(), location);
    QCOMPARE(c.mnuAtmosphere->isChecked(), atmosphereMarked);
    QCOMPARE(c.mnuSpace->isChecked(), spaceMarked);
}

void frmNuclearTest::calculate_shows_the_damage_data() {
    QTest::addColumn<QString>("choices");
    QTest::addColumn<QString>("yield");
    QTest::addColumn<QString>("range");
    QTest::addColumn<float>("draw");
    QTest::addColumn<QString>("damage");

    // "atmosphere then space" calculates in space: 20 kt at 1000 m with a draw of 0.75 gives 8.
    QTest::newRow("space before any choice") << u""_s << u"1"_s << u"100"_s << 0.3f << u"20"_s;
    QTest::newRow("atmosphere, factor 3") << u"A"_s << u"1"_s << u"100"_s << 0.5f << u"26"_s;
    QTest::newRow("atmosphere then space") << u"AS"_s << u"20"_s << u"1000"_s << 0.75f << u"8"_s;
    QTest::newRow("range with a unit") << u""_s << u"1"_s << u"100 m"_s << 0.0f << u"10"_s;
    QTest::newRow("eight digits") << u""_s << u"100"_s << u"1"_s << 0.0f << u"1E+07"_s;
}

void frmNuclearTest::calculate_shows_the_damage() {
    QFETCH(QString, choices);
    QFETCH(QString, yield);
    QFETCH(QString, range);
    QFETCH(float, draw);
    QFETCH(QString, damage);
    // One draw is scripted, and the record "RD" shows that the press drew exactly once and raised
    // no box.
    ScriptedRandom random({draw});
    const frmNuclear window(random);
    const Controls c(window);
    QVERIFY(c.complete());
    c.chooseLocations(choices);

    const std::vector<SeenBox> boxes = c.calculate(yield, range);

    QCOMPARE(boxes.size(), 0u);
    QCOMPARE(c.labelOutput->text(), damage);
    QCOMPARE(random.calls(), "RD"s);
}

// Words such as "lots" count as a missing yield, and with both zero only the range message comes.
void frmNuclearTest::missing_input_shows_a_stop_message_and_keeps_the_output_data() {
    QTest::addColumn<QString>("yield");
    QTest::addColumn<QString>("range");
    QTest::addColumn<QString>("message");

    const QString range = u"You must enter a range"_s;
    const QString yield = u"You must enter a yield"_s;
    QTest::newRow("both zero") << u"0"_s << u"0"_s << range;
    QTest::newRow("range zero") << u"5"_s << u"0"_s << range;
    QTest::newRow("range empty") << u"5"_s << u""_s << range;
    QTest::newRow("yield zero") << u"0"_s << u"100"_s << yield;
    QTest::newRow("yield words") << u"lots"_s << u"100"_s << yield;
}

void frmNuclearTest::missing_input_shows_a_stop_message_and_keeps_the_output() {
    QFETCH(QString, yield);
    QFETCH(QString, range);
    QFETCH(QString, message);
    // The first press uses 0.3, which the tooltip shows as a random factor of 2 for a damage of
    // 20; the rejected second press still draws 0.9, hence "RDRD".
    ScriptedRandom random({0.3f, 0.9f});
    const frmNuclear window(random);
    const Controls c(window);
    QVERIFY(c.complete());
    QCOMPARE(c.calculate(u"1"_s, u"100"_s).size(), 0u);
    QCOMPARE(c.labelOutput->text(), u"20"_s);
    const QString explained =
        u"Yield: 1 kt\nRange: 100 m\nLocation: space\nRandom factor: 2\nDamage: 20 MDC"_s;
    QCOMPARE(c.labelOutput->toolTip(), explained);

    const std::vector<SeenBox> boxes = c.calculate(yield, range);

    // The rejection is one Critical box titled "Project1" with a single button, and both the label
    // and its tooltip keep the earlier result.
    QCOMPARE(boxes.size(), 1u);
    QCOMPARE(boxes.front().title, u"Project1"_s);
    QCOMPARE(boxes.front().icon, QMessageBox::Critical);
    QCOMPARE(boxes.front().text, message);
    QCOMPARE(boxes.front().buttonCount, 1);
    QCOMPARE(c.labelOutput->text(), u"20"_s);
    QCOMPARE(c.labelOutput->toolTip(), explained);
    QCOMPARE(random.calls(), "RDRD"s);
}

void frmNuclearTest::float_error_is_reported_and_keeps_the_output_data() {
    QTest::addColumn<QString>("choices");
    QTest::addColumn<QString>("yield");
    QTest::addColumn<QString>("range");
    QTest::addColumn<std::string>("calls");

    // A number too large for a single fails where it is read, before the draw.
    QTest::newRow("yield beyond the single range") << u""_s << u"1e39"_s << u"100"_s << "RD"s;
    // Only the yield row expects a single "RD": its failure comes before the second press draws,
    // while the other two fail in the arithmetic after it.
    QTest::newRow("damage beyond the single range") << u""_s << u"3e38"_s << u"1"_s << "RDRD"s;
    QTest::newRow("exponential overflows") << u"A"_s << u"1"_s << u"-1e6"_s << "RDRD"s;
}

void frmNuclearTest::float_error_is_reported_and_keeps_the_output() {
    QFETCH(QString, choices);
    QFETCH(QString, yield);
    QFETCH(QString, range);
    QFETCH(std::string, calls);
    // Only the first press has a scripted draw; a value is added below just when the row expects
    // the failing press to draw as well.
    ScriptedRandom random({0.3f});
    const frmNuclear window(random);
    const Controls c(window);
    QVERIFY(c.complete());
    QCOMPARE(c.calculate(u"1"_s, u"100"_s).size(), 0u);
    c.chooseLocations(choices);
    // A record longer than "RD" means the failing press draws, so 0.9 is appended for it to take.
    if (calls.size() > 2)
        random.Append({0.9f});

    const std::vector<SeenBox> boxes = c.calculate(yield, range);

    QCOMPARE(random.calls(), calls);

    QCOMPARE(boxes.size(), 1u);
    QCOMPARE(boxes.front().title, u"Project1"_s);
    QCOMPARE(boxes.front().icon, QMessageBox::Critical);
    // The box text is kFloatMessage decoded as UTF-8, and the label keeps the 20 from the first
    // press.
    QCOMPARE(boxes.front().text, QString::fromUtf8(kFloatMessage));
    QCOMPARE(c.labelOutput->text(), u"20"_s);

    // The program goes on: the next press calculates as usual.
    random.Append({0.0f});
    QCOMPARE(c.calculate(u"1"_s, u"100"_s).size(), 0u);
    // With the same 1 kt at 100 m and a draw of 0, the output is 8 when Atmosphere is marked and
    // 10 in space.
    QCOMPARE(c.labelOutput->text(), c.mnuAtmosphere->isChecked() ? "8" : "10");
}

void frmNuclearTest::end_hides_the_window_and_keeps_its_state() {
    ScriptedRandom random({0.3f});
    // The window is shown and exposed first so that the hidden state after End is a change the
    // click made.
    frmNuclear window(random);
    const Controls c(window);
    QVERIFY(c.complete());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(c.calculate(u"1"_s, u"100"_s).size(), 0u);
    c.chooseLocations(u"A"_s);

    c.Command2->click();

    // End hides the window without clearing it: inputs, output, location and mark all stay as they
    // were.
    QVERIFY(window.isHidden());
    QCOMPARE(c.txtYield->text(), u"1"_s);
    QCOMPARE(c.txtRange->text(), u"100"_s);
    QCOMPARE(c.labelOutput->text(), u"20"_s);
    QCOMPARE(window.BlastLocation(), Location::Atmosphere);
    QVERIFY(c.mnuAtmosphere->isChecked());
}

// QTEST_MAIN supplies main and the QApplication, and the .moc include is needed because this
// Q_OBJECT class is declared in the .cpp file.
QTEST_MAIN(frmNuclearTest)
#include "frmNuclearTest.moc"
