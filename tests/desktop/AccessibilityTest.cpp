// What assistive technology learns of every window: a name for every text field and result
// from the caption it stands by, an announcement for every result shown, results that can be
// selected and copied, labels that never take the focus, and push buttons that Return presses.

#include "shell/ui/FormBuilder.h"
#include "shell/ui/ResultLabel.h"
#include "tests/desktop/ProgramWindows.h"
#include "tests/support/FindControl.h"
#include "tests/support/ScriptedRandom.h"
#include "tests/support/WindowUnderTest.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

#include <memory>
#include <vector>

namespace {

// One accessibility event as an assistive technology would have received it.
struct SeenEvent {
    QString object; // the objectName of the control it is about
    QAccessible::Event type;
    QAccessible::Role role;
    QString name; // the control's name when the event was sent
};

std::vector<SeenEvent> seenEvents;

// clang-format off
// A window with two results, as a table describes it: the words of each row alone decide how
// its label is named and whether its new values are announced.
constexpr Control kTwoResults[] = {
    {.name = "Output", .kind = ControlKind::Label, .container = nullptr, .caption = "0",
     .box = {120, 120, 1215, 375}, .tabIndex = 0, .accessibleName = "Damage [MDC]",
     .showsResult = true, .announce = Announce::CaptionAndValue},
    {.name = "Factor", .kind = ControlKind::Label, .container = nullptr, .caption = "0",
     .box = {120, 600, 1215, 375}, .tabIndex = 1, .accessibleName = "Random Factor",
     .showsResult = true},
};
// clang-format on
const FormDescription kTwoResultsForm{.name = "frmTwoResults",
                                      .title = "Two Results",
                                      .clientWidth = 1455,
                                      .clientHeight = 1095,
                                      .controls = kTwoResults,
                                      .menu = {},
                                      .hasMenuBar = false};

void RecordEvent(QAccessibleEvent* event) {
    QAccessibleInterface* subject = event->accessibleInterface();
    const QObject* object = event->object();
    seenEvents.push_back({object != nullptr ? object->objectName() : QString(), event->type(),
                          subject != nullptr ? subject->role() : QAccessible::NoRole,
                          subject != nullptr ? subject->text(QAccessible::Name) : QString()});
}

// What was announced: the names of the notifications that appeared, in order.
QStringList Announcements() {
    QStringList names;
    for (const SeenEvent& seen : seenEvents)
        if (seen.type == QAccessible::ObjectShow && seen.role == QAccessible::Notification)
            names << seen.name;
    return names;
}

// Right-clicks a control and chooses the entry of that objectName from the context menu that
// comes up; false when no menu or no such entry came.
bool ChooseFromContextMenu(QWidget& control, const QPoint& at, const QString& entry) {
    bool chosen = false;
    QTimer watch;
    watch.setSingleShot(true);
    QObject::connect(&watch, &QTimer::timeout, &watch, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr)
            return;
        for (QAction* action : menu->actions())
            if (action->objectName() == entry && action->isEnabled()) {
                action->trigger();
                chosen = true;
            }
        menu->close();
    });
    watch.start(0);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, control.mapToGlobal(at));
    QApplication::sendEvent(&control, &request);
    return chosen;
}

QString AccessibleText(QWidget* control, QAccessible::Text text) {
    QAccessibleInterface* subject = QAccessible::queryAccessibleInterface(control);
    return subject != nullptr ? subject->text(text) : QStringLiteral("<no interface>");
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private:
    WindowUnderTest<QMainWindow> under_;

    void makeWindow(const QString& program) {
        under_.make([&](ScriptedRandom& random) { return MakeProgramWindow(program, random); });
        QVERIFY(under_.window != nullptr);
    }

    void showWindow(const QString& program) {
        makeWindow(program);
        under_.window->show();
        under_.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(under_.window.get()));
    }

    // Types the row's inputs ("txtYield=1") and presses Calculate with the mouse.
    void calculate(const QStringList& inputs) {
        for (const QString& input : inputs)
            Find<QLineEdit>(*under_.window, input.section(u'=', 0, 0))
                ->setText(input.section(u'=', 1));
        QTest::mouseClick(Find<QPushButton>(*under_.window, QStringLiteral("Command1")),
                          Qt::LeftButton);
    }

private slots:
    void initTestCase() {
        // The recorder stands in for an assistive technology. Qt hands it events only while the
        // platform's accessibility is switched on, which a screen reader does over AT-SPI and
        // QAccessible::setActive does not do.
        QAccessible::installUpdateHandler(RecordEvent);
        if (QPlatformAccessibility* platform =
                QGuiApplicationPrivate::platformIntegration()->accessibility())
            platform->setActive(true);
    }

    void init() { seenEvents.clear(); }

    void cleanup() {
        under_.window.reset();
        // A test may build a window of its own, without a program's random source.
        QVERIFY(under_.random == nullptr || !under_.random->overrun());
        under_.random.reset();
    }

    void controls_are_named_by_their_captions_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        const auto row = [](const char* program, const char* control, const QString& name) {
            QTest::addRow("%s %s", program, control)
                << QString::fromLatin1(program) << QString::fromLatin1(control) << name;
        };
        row("missiles", "txtInput", "Number of Missiles");
        row("missiles", "Output", "Number of Hits 0");
        row("missiles", "Option3", "Long Range (Non-Reflex)");
        row("missiles", "Picture1",
            "A spacecraft before a red planet, missiles trailing bright exhaust");
        row("nuclear", "txtYield", "Yield in Kilotons");
        row("nuclear", "txtRange", "Range [m]");
        row("nuclear", "labelOutput", "Damage [MDC] 0");
        row("nuclear", "Picture1", "A brilliant flash high in a dark, starry sky");
        const char* const locations[][2] = {
            {"txtHead", "Head"},
            {"txtShoulders", "Shoulders (2)"},
            {"txtArms", "Arms (2)"},
            {"txtHands", "Hands (2)"},
            {"txtLLegs", "Lower Legs (2)"},
            {"txtULegs", "Upper Legs (2)"},
            {"txtMain", "Main Body"},
            {"txtPilots", "Pilots Compartment"},
            {"txtThruster", "Thruster Pack (2)"},
            {"txtShield", "Arm Shield"},
            {"txtSpeed", "Speed"},
            {"txtHtH", "H-to-H"},
            {"txtStrike", "Strike"},
            {"txtDodge", "Dodge"},
            {"txtParry", "Parry"},
            {"txtRoll", "Roll"},
            {"txtShield2", "Arm Shield?"},
        };
        for (const auto& [control, name] : locations)
            row("rodazod", control, QString::fromLatin1(name));
        for (const char* control : {"txtWeapon1", "txtWeapon9"})
            row("rodazod", control, QStringLiteral("Weapon ") + QChar(control[9]));
        for (const char* control : {"txtEquipment1", "txtEquipment3"})
            row("rodazod", control, QStringLiteral("Equipment ") + QChar(control[12]));
    }
    void controls_are_named_by_their_captions() {
        QFETCH(QString, program);
        QFETCH(QString, control);
        QFETCH(QString, name);
        makeWindow(program);
        QCOMPARE(AccessibleText(Find<QWidget>(*under_.window, control), QAccessible::Name), name);
    }

    // No text field is left without a name, and no two share one ("Weapon 1" .. "Weapon 9").
    void every_text_field_has_a_name_of_its_own_data() {
        QTest::addColumn<int>("fields");
        QTest::newRow("missiles") << 1;
        QTest::newRow("nuclear") << 2;
        QTest::newRow("rodazod") << 29;
    }
    void every_text_field_has_a_name_of_its_own() {
        QFETCH(int, fields);
        makeWindow(QString::fromLatin1(QTest::currentDataTag()));
        QSet<QString> names;
        const QList<QLineEdit*> found = under_.window->findChildren<QLineEdit*>();
        QCOMPARE(found.size(), fields);
        for (QLineEdit* field : found) {
            const QString name = AccessibleText(field, QAccessible::Name);
            QVERIFY2(!name.isEmpty(), qPrintable(field->objectName()));
            names.insert(name);
        }
        QCOMPARE(names.size(), fields);
    }

    // The result label is named by its caption and the result it shows, and each result shown is
    // announced in those words as a notification, the same result again too, while the focus
    // stays on Calculate.
    void shown_result_is_announced_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QList<float>>("draws");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("missiles") << "missiles" << QStringList{"txtInput=5"} << QList<float>()
                                  << "5"
                                  << "Number of Hits 5";
        QTest::newRow("nuclear") << "nuclear" << QStringList{"txtYield=1", "txtRange=100"}
                                 << QList<float>{0.3f, 0.3f} << "20"
                                 << "Damage [MDC] 20";
    }
    void shown_result_is_announced() {
        QFETCH(QString, program);
        QFETCH(QStringList, inputs);
        QFETCH(QList<float>, draws);
        QFETCH(QString, result);
        QFETCH(QString, spoken);
        showWindow(program);
        under_.random->Append(std::vector<float>(draws.begin(), draws.end()));
        const QString output =
            program == u"missiles" ? QStringLiteral("Output") : QStringLiteral("labelOutput");

        for (int press = 1; press <= 2; ++press) {
            seenEvents.clear();
            calculate(inputs);
            QCOMPARE(Find<QLabel>(*under_.window, output)->text(), result);
            QCOMPARE(QApplication::focusWidget(),
                     Find<QWidget>(*under_.window, QStringLiteral("Command1")));
            QCOMPARE(AccessibleText(Find<QWidget>(*under_.window, output), QAccessible::Name),
                     spoken);
            if (QAccessible::isActive())
                QTRY_COMPARE(Announcements(), QStringList{spoken});
        }
        if (!QAccessible::isActive())
            QSKIP("this platform has no accessibility to switch on");
    }

    // A second result needs only its row: named by its caption and value like the first, and
    // announced or not as its row says.
    void each_result_row_says_whether_it_is_announced() {
        auto window = std::make_unique<QMainWindow>();
        FormCodes codes(kTwoResultsForm);
        BuildForm(*window, kTwoResultsForm, codes);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto* damage = Find<QLabel>(*window, QStringLiteral("Output"));
        auto* factor = Find<QLabel>(*window, QStringLiteral("Factor"));
        seenEvents.clear();
        ShowResult(*factor, QStringLiteral("3"));
        ShowResult(*damage, QStringLiteral("30"));
        QCOMPARE(AccessibleText(factor, QAccessible::Name), QStringLiteral("Random Factor 3"));
        QCOMPARE(AccessibleText(damage, QAccessible::Name), QStringLiteral("Damage [MDC] 30"));
        if (!QAccessible::isActive())
            QSKIP("this platform has no accessibility to switch on");
        QTRY_COMPARE(Announcements(), QStringList{QStringLiteral("Damage [MDC] 30")});
    }

    // A result can be selected with the mouse and copied from the label's context menu, the
    // selection or, with nothing selected, the whole result; the label takes no focus doing so,
    // so it never joins the tab chain.
    void result_can_be_selected_and_copied_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QList<float>>("draws");
        QTest::addColumn<QString>("result");
        QTest::newRow("Output") << "missiles" << QStringList{"txtInput=12"} << QList<float>()
                                << "12";
        QTest::newRow("labelOutput")
            << "nuclear" << QStringList{"txtYield=1", "txtRange=100"} << QList<float>{0.3f} << "20";
    }
    void result_can_be_selected_and_copied() {
        QFETCH(QString, program);
        QFETCH(QStringList, inputs);
        QFETCH(QList<float>, draws);
        QFETCH(QString, result);
        showWindow(program);
        under_.random->Append(std::vector<float>(draws.begin(), draws.end()));
        calculate(inputs);
        auto* label = Find<QLabel>(*under_.window, QString::fromLatin1(QTest::currentDataTag()));
        QCOMPARE(label->text(), result);
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
        QVERIFY(label->textInteractionFlags() & Qt::TextSelectableByMouse);

        // Nothing selected: Copy takes the whole result.
        const int textWidth = label->fontMetrics().horizontalAdvance(result);
        const int textLeft = (label->width() - textWidth) / 2;
        const int middle = label->fontMetrics().height() / 2;
        const QPoint onText(label->width() / 2, middle);
        QApplication::clipboard()->clear();
        QVERIFY(ChooseFromContextMenu(*label, onText, QStringLiteral("copyResult")));
        QCOMPARE(QApplication::clipboard()->text(), result);

        // Dragging over the first digit selects it, and Copy takes only that.
        QTest::mousePress(label, Qt::LeftButton, {}, QPoint(textLeft - 1, middle));
        QTest::mouseMove(label, QPoint(textLeft + textWidth / result.size(), middle));
        QTest::mouseRelease(label, Qt::LeftButton, {},
                            QPoint(textLeft + textWidth / result.size(), middle));
        QCOMPARE(label->selectedText(), result.left(1));
        QApplication::clipboard()->clear();
        QVERIFY(ChooseFromContextMenu(*label, onText, QStringLiteral("copyResult")));
        QCOMPARE(QApplication::clipboard()->text(), result.left(1));

        // The window's focus stays where the user left it (a menu holds it only while open).
        QCOMPARE(under_.window->focusWidget(),
                 Find<QWidget>(*under_.window, QStringLiteral("Command1")));

        // Ctrl+C copies the result from wherever the focus is, but for a text field's selection,
        // which stays the text field's own: one key, never ambiguous.
        label->setSelection(0, 0);
        under_.window->activateWindow(); // the context menu took it
        QVERIFY(QTest::qWaitForWindowActive(under_.window.get()));
        auto* field = Find<QLineEdit>(*under_.window, inputs.front().section(u'=', 0, 0));
        field->setFocus();
        for (const bool selected : {false, true}) {
            field->setSelection(0, selected ? 1 : 0);
            QApplication::clipboard()->clear();
            QTest::keyClick(under_.window->windowHandle(), Qt::Key_C, Qt::ControlModifier);
            QCOMPARE(QApplication::clipboard()->text(), selected ? field->text().left(1) : result);
        }
    }

    // Labels never take the focus; only picture boxes, which show no caption, are tab stops.
    void labels_never_take_the_focus_data() { AddProgramRows(); }
    void labels_never_take_the_focus() {
        makeWindow(QString::fromLatin1(QTest::currentDataTag()));
        for (const QLabel* label : under_.window->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                QVERIFY2(label->focusPolicy() == Qt::NoFocus, qPrintable(label->objectName()));
    }

    // Return presses the focused push button, as Space does, yet no button is the window's
    // default: Return in a text field presses nothing.
    void return_presses_the_focused_button_data() {
        QTest::addColumn<QString>("field");
        QTest::newRow("missiles") << "txtInput";
        QTest::newRow("nuclear") << "txtYield";
        QTest::newRow("rodazod") << "txtHead";
    }
    void return_presses_the_focused_button() {
        QFETCH(QString, field);
        showWindow(QString::fromLatin1(QTest::currentDataTag()));
        for (const QPushButton* button : under_.window->findChildren<QPushButton*>())
            QVERIFY2(!button->isDefault() && !button->autoDefault(),
                     qPrintable(button->objectName()));

        auto* typing = Find<QLineEdit>(*under_.window, field);
        typing->setFocus();
        QTest::keyClick(typing, Qt::Key_Return);
        QVERIFY(under_.window->isVisible());

        // The exit button hides the window when pressed.
        auto* exit = Find<QPushButton>(*under_.window, QStringLiteral("Command2"));
        exit->setFocus();
        QTest::keyClick(exit, Qt::Key_Return);
        QVERIFY(!under_.window->isVisible());
    }
};

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
