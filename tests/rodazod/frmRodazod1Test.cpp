/*
 * Drives the Rodazod window through Qt Test. In init, WindowUnderTest builds a fresh frmRodazod1
 * around a ScriptedRandom for each test, and cleanup drops it, so every test starts from the
 * window's initial texts. pressCalculate appends one press's scripted draws, clicks Calculate, and
 * then demands that no message box came up and that every draw was used. The tests cover the
 * layout (parents, captions, fonts, tab order), what successive presses show, how often fields
 * change, that typed text has no effect on a press, the About box, and that End only hides the
 * window.
 */
#include "rodazod/ui/frmRodazod1.h"
#include "PressScript.h"
#include "RecordingSink.h"
#include "rodazod/core/RollVariant.h"
#include "shell/ui/ShowMessage.h"
#include "tests/support/FindControl.h"
#include "tests/support/ModalBoxWatcher.h"
#include "tests/support/ScriptedRandom.h"
#include "tests/support/WindowUnderTest.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace {

// What a control shows: a field's text, a label's or a button's caption, a frame's title.
QString ShownText(const QWidget* control) {
    // Tries each control kind in turn. Any other kind yields a marker text that no expected
    // caption matches, so such a control fails the comparison.
    if (const auto* field = qobject_cast<const QLineEdit*>(control))
        return field->text();
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (const auto* button = qobject_cast<const QPushButton*>(control))
        return button->text();
    if (const auto* frame = qobject_cast<const QGroupBox*>(control))
        return frame->title();
    return QStringLiteral("<no text>");
}

// Every line edit a press writes to. The list is used both to spy on changes and to compare the
// window against a roll made without a window.
const char* const kOutputFields[] = {
    "txtHead",    "txtShoulders",  "txtArms",       "txtHands",      "txtLLegs",   "txtULegs",
    "txtMain",    "txtPilots",     "txtThruster",   "txtShield",     "txtWeapon1", "txtWeapon2",
    "txtWeapon3", "txtWeapon4",    "txtWeapon5",    "txtWeapon6",    "txtWeapon7", "txtWeapon8",
    "txtWeapon9", "txtEquipment1", "txtEquipment2", "txtEquipment3", "txtSpeed",   "txtHtH",
    "txtStrike",  "txtDodge",      "txtParry",      "txtRoll",       "txtShield2",
};

// A press of a fully scripted variant: eight weapons and an arm shield.
PressDice RichPress() {
    // The weapon count uses dice 4 and 4, and the eight weapon totals run from 3 to 10. Total 10,
    // MR Missile Launcher Pod/6, ends up in txtWeapon8. A shield draw of 0.95 with dice 6 and 6
    // gives an arm shield, which the tests below see as Yes and 340.
    PressDice dice;
    dice.weaponCount = {4, 4};
    dice.weapons = {3, 4, 5, 6, 7, 8, 9, 10};
    dice.shield = 0.95f;
    dice.shieldDice = {6, 6};
    return dice;
}

// A press with two weapons and no arm shield.
PressDice PlainPress() {
    // The weapon count uses dice 1 and 1, and the two totals are 11 (MR Missile Launcher Pod/20)
    // and then 3 (Vorrakai P-Beam Cannon). A shield draw of 0.2 gives no shield, so no shield dice
    // are scripted.
    PressDice dice;
    dice.weaponCount = {1, 1};
    dice.weapons = {11, 3};
    dice.shield = 0.2f;
    return dice;
}

} // namespace

class frmRodazod1Test : public QObject {
    Q_OBJECT

private:
    // Owns the window and the ScriptedRandom it draws from. It is rebuilt before each test and
    // reset after it.
    WindowUnderTest<frmRodazod1> under_;

    // Clicks Calculate with the press's draws scripted; no message box may come up.
    void pressCalculate(const PressDice& dice) {
        // The draws are appended rather than replacing earlier ones, so a test can press twice.
        // The remaining-count check afterwards catches a press that used fewer draws than were
        // scripted.
        under_.random->Append(dice.Draws());
        // Collects every box that appears during the click. The first box's text becomes the
        // failure message.
        const auto boxes = RunWatchingBoxes([this] {
            QTest::mouseClick(Find<QPushButton>(*under_.window, "Command1"), Qt::LeftButton);
        });
        QVERIFY2(boxes.empty(), qPrintable(boxes.empty() ? QString() : boxes.front().text));
        QCOMPARE(under_.random->remaining(), std::size_t{0});
    }

private slots:
    void init() {
        // A press writing to a field the window lacks is only a warning; here it fails the test.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("has no text field")));
        // The factory is handed the ScriptedRandom that WindowUnderTest holds, so the window draws
        // only the scripted values.
        under_.make([](ScriptedRandom& random) { return std::make_unique<frmRodazod1>(random); });
    }

    void cleanup() { under_.reset(); }

    // One row per control, tagged with its object name. The test body looks the control up by that
    // tag, so a renamed control fails as not found.
    void shows_its_initial_texts_data() {
        QTest::addColumn<QString>("container");
        QTest::addColumn<QString>("text");
        const auto row = [](const char* name, const char* container, const char* text) {
            QTest::newRow(name) << QString::fromLatin1(container) << QString::fromLatin1(text);
        };
        row("Frame1", "client", "Locations");
        row("lblHead", "Frame1", "Head");
        row("lblShoulders", "Frame1", "Shoulders (2)");
        row("lblArms", "Frame1", "Arms (2)");
        row("lblHands", "Frame1", "Hands (2)");
        row("lblLLegs", "Frame1", "Lower Legs (2)");
        row("lblULegs", "Frame1", "Upper Legs (2)");
        row("lblMain", "Frame1", "Main Body");
        row("lblPilots", "Frame1", "Pilots Compartment");
        row("lblThruster", "Frame1", "Thruster Pack (2)");
        row("Label4", "Frame1", "Arm Shield");
        for (const char* name : {"txtHead", "txtShoulders", "txtArms", "txtHands", "txtLLegs",
                                 "txtULegs", "txtMain", "txtPilots", "txtThruster", "txtShield"})
            row(name, "Frame1", "0");
        row("Frame2", "client", "Weapons");
        for (const char* name :
             {"txtWeapon1", "txtWeapon2", "txtWeapon3", "txtWeapon4", "txtWeapon5", "txtWeapon6",
              "txtWeapon7", "txtWeapon8", "txtWeapon9"})
            row(name, "Frame2", "None");
        row("Frame3", "client", "Other Equipment");
        for (const char* name : {"txtEquipment1", "txtEquipment2", "txtEquipment3"})
            row(name, "Frame3", "None");
        row("Label1", "Frame3", "Speed");
        row("Label2", "Frame3", "H-to-H");
        row("Label3", "Frame3", "Strike");
        row("Label5", "Frame3", "Dodge");
        row("Label6", "Frame3", "Parry");
        row("Label7", "Frame3", "Roll");
        row("Label8", "Frame3", "Arm Shield?");
        for (const char* name :
             {"txtSpeed", "txtHtH", "txtStrike", "txtDodge", "txtParry", "txtRoll"})
            row(name, "Frame3", "0");
        row("txtShield2", "Frame3", "No");
        row("Command1", "client", "Calculate");
        row("Command2", "client", "End");
    }

    void shows_its_initial_texts() {
        QFETCH(QString, container);
        QFETCH(QString, text);
        // Checks the parent as well as the text, so a control moved out of its frame or off the
        // client area fails even if its caption is right.
        const auto* control =
            under_.window->findChild<QWidget*>(QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(control != nullptr);
        QCOMPARE(control->parentWidget()->objectName(), container);
        QCOMPARE(ShownText(control), text);
    }

    void has_its_caption_menu_and_client_area() {
        QCOMPARE(under_.window->windowTitle(), QStringLiteral("Rodazod"));
        // The client area has a fixed size in pixels, so any layout change must keep it at 552 by
        // 312.
        QCOMPARE(under_.window->centralWidget()->size(), QSize(552, 312));
        const QList<QAction*> entries = under_.window->menuBar()->actions();
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.front()->objectName(), QStringLiteral("mnuAbout"));
        QCOMPARE(entries.front()->text(), QStringLiteral("&About"));
        // About is a bare action on the menu bar and has no drop-down beneath it.
        QVERIFY(entries.front()->menu() == nullptr);
    }

    // A frame hands its font down to what it contains; only the captions may be bold. The
    // controls' font is small enough for every label's caption to fit.
    void frame_captions_are_bold_and_label_captions_fit() {
        for (const char* name : {"Frame1", "Frame2", "Frame3"}) {
            // The frame's own font is the bold 12-point one that draws its caption.
            const QFont caption = Find<QGroupBox>(*under_.window, name)->font();
            QVERIFY2(caption.bold(), name);
            QCOMPARE(caption.pointSizeF(), 12.0);
        }
        for (const char* name : {"lblHead", "txtWeapon1", "Label8", "txtShield2"}) {
            const QFont font = Find<QWidget>(*under_.window, name)->font();
            QVERIFY2(!font.bold(), name);
            // Controls inside a frame must carry the client area's plain font, not the frame's
            // bold one.
            QCOMPARE(font, under_.window->centralWidget()->font());
        }
        // Measures each label's caption in the label's own font; a caption wider than the label
        // would be clipped.
        for (const QLabel* label : under_.window->findChildren<QLabel*>()) {
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                     qPrintable(label->objectName()));
        }
    }

    void focus_starts_on_calculate_and_tab_cycles_by_tab_index() {
        // Form_Load is called by hand before the window is shown, and focus is then expected on
        // Calculate.
        under_.window->Form_Load();
        under_.window->show();
        QVERIFY(QTest::qWaitForWindowActive(under_.window.get()));
        QCOMPARE(QApplication::focusWidget(), Find<QWidget>(*under_.window, "Command1"));

        // Tab goes through the two buttons, the location fields, the weapons, the equipment and
        // the stats. txtShield sits between txtSpeed and txtHtH, and the final Tab wraps back to
        // Command1.
        const QStringList expected = {
            "Command1",      "Command2",      "txtHead",       "txtShoulders", "txtArms",
            "txtHands",      "txtLLegs",      "txtULegs",      "txtMain",      "txtPilots",
            "txtThruster",   "txtWeapon1",    "txtWeapon2",    "txtWeapon3",   "txtWeapon4",
            "txtWeapon5",    "txtWeapon6",    "txtWeapon7",    "txtWeapon8",   "txtWeapon9",
            "txtEquipment1", "txtEquipment2", "txtEquipment3", "txtSpeed",     "txtShield",
            "txtHtH",        "txtStrike",     "txtDodge",      "txtParry",     "txtRoll",
            "txtShield2",    "Command1"};
        // The walk starts from the focused widget, so expected.size() - 1 Tab presses cover the
        // whole cycle, including the wrap.
        QStringList visited = {QApplication::focusWidget()->objectName()};
        for (qsizetype step = 1; step < expected.size(); ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, expected);
    }

    void a_smaller_press_clears_what_the_bigger_one_showed() {
        pressCalculate(RichPress());
        QCOMPARE(Find<QLineEdit>(*under_.window, "txtWeapon8")->text(),
                 QStringLiteral("MR Missile Launcher Pod/6"));
        QCOMPARE(Find<QLineEdit>(*under_.window, "txtShield2")->text(), QStringLiteral("Yes"));
        QCOMPARE(Find<QLineEdit>(*under_.window, "txtShield")->text(), QStringLiteral("340"));
        QCOMPARE(under_.window->VariantSummary(),
                 QStringLiteral("New variant rolled: 8 weapons, with an arm shield."));

        // The second press draws fewer weapons, so slots 3 to 9 must return to None. The shield
        // fields must go back to No and 0 rather than keep the first press's values.
        pressCalculate(PlainPress());
        QCOMPARE(Find<QLineEdit>(*under_.window, "txtWeapon1")->text(),
                 QStringLiteral("MR Missile Launcher Pod/20"));
        QCOMPARE(Find<QLineEdit>(*under_.window, "txtWeapon2")->text(),
                 QStringLiteral("Vorrakai P-Beam Cannon"));
        for (const char* name : {"txtWeapon3", "txtWeapon4", "txtWeapon5", "txtWeapon6",
                                 "txtWeapon7", "txtWeapon8", "txtWeapon9"})
            QCOMPARE(Find<QLineEdit>(*under_.window, name)->text(), QStringLiteral("None"));
        QCOMPARE(Find<QLineEdit>(*under_.window, "txtShield2")->text(), QStringLiteral("No"));
        QCOMPARE(Find<QLineEdit>(*under_.window, "txtShield")->text(), QStringLiteral("0"));
        QCOMPARE(under_.window->VariantSummary(),
                 QStringLiteral("New variant rolled: 2 weapons, no arm shield."));
    }

    // Each change of a field is a few events for a screen reader, which drops the announcement
    // of the new variant when too many wait at once: a press changes each field once at most,
    // though the press resets the weapons before it draws them.
    void a_press_changes_each_field_once_at_most() {
        pressCalculate(PlainPress());
        // The spies are attached only after a first press, so the counts reflect the second press
        // alone, going from the plain texts to the rich ones.
        std::vector<std::unique_ptr<QSignalSpy>> changes;
        for (const char* name : kOutputFields)
            changes.push_back(std::make_unique<QSignalSpy>(Find<QLineEdit>(*under_.window, name),
                                                           &QLineEdit::textChanged));
        pressCalculate(RichPress());
        int changed = 0;
        for (std::size_t i = 0; i < changes.size(); ++i) {
            // An untouched field counts 0. A count above 1 means the field was written more than
            // once in one press.
            QVERIFY2(changes[i]->count() <= 1, kOutputFields[i]);
            changed += static_cast<int>(changes[i]->count());
        }
        QVERIFY(changed > 0); // the rich press did show its weapons and shield
    }

    // Whatever the user typed, a press shows exactly what the same draws give without a window.
    void typed_text_changes_nothing() {
        // Overwrites every output field through simulated keystrokes, the way a user would type.
        for (const char* name : kOutputFields) {
            auto* field = Find<QLineEdit>(*under_.window, name);
            field->selectAll();
            QTest::keyClicks(field, QStringLiteral("9999 typed"));
        }
        QCOMPARE(Find<QLineEdit>(*under_.window, "txtHead")->text(), QStringLiteral("9999 typed"));

        pressCalculate(RichPress());

        // A separate ScriptedRandom with the same draws feeds RollVariant into a RecordingSink,
        // which gives the texts of a roll made without a window. The window must match them field
        // by field, so no typed text may survive the press.
        ScriptedRandom reference(RichPress().Draws());
        RecordingSink expected;
        RollVariant(reference, expected);
        for (const char* name : kOutputFields)
            QCOMPARE(Find<QLineEdit>(*under_.window, name)->text(),
                     QString::fromStdString(expected.Text(name)));
    }

    void about_shows_an_information_box() {
        // Triggers the action directly rather than through the menu bar, while the watcher records
        // each box that appears.
        const auto boxes =
            RunWatchingBoxes([this] { Find<QAction>(*under_.window, "mnuAbout")->trigger(); });
        QCOMPARE(boxes.size(), std::size_t{1});
        // The box's title is Project1, not the window's caption Rodazod.
        QCOMPARE(boxes.front().title, QStringLiteral("Project1"));
        QCOMPARE(boxes.front().icon, QMessageBox::Information);
        QCOMPARE(boxes.front().buttonCount, 1);
        QCOMPARE(boxes.front().text, QString::fromUtf8(kAboutText)); // the same box as missiles'
        QVERIFY(boxes.front().text.contains(QStringLiteral("Rodazod")));
    }

    void end_hides_the_window_and_keeps_its_texts() {
        // The window is shown first, so that isHidden below proves End hid it rather than it never
        // having been shown.
        under_.window->show();
        pressCalculate(PlainPress());
        const QString weapon = Find<QLineEdit>(*under_.window, "txtWeapon1")->text();

        QTest::mouseClick(Find<QPushButton>(*under_.window, "Command2"), Qt::LeftButton);

        QVERIFY(under_.window->isHidden());
        // End must hide the window without resetting it: the same window still holds the press's
        // weapon text.
        QCOMPARE(Find<QLineEdit>(*under_.window, "txtWeapon1")->text(), weapon);
    }
};

QTEST_MAIN(frmRodazod1Test)
#include "frmRodazod1Test.moc"
