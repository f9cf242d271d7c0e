/*
 * Drives the frmMissiles window the way a user would, through its menu entries, option buttons,
 * text box and command buttons, and checks both its layout and the codes and results it keeps.
 * init builds a fresh ScriptedRandom and a window over it before each test. cleanup fails a test
 * that saw an unplanned message box or whose source reports an overrun, then destroys the window
 * before its source. Actions go through helpers that watch for message boxes, so a test either
 * expects boxes and inspects them or has any box counted against it. The window's codes are read
 * through AttackMode, JammingType and MissileType.
 */
#include "missiles/ui/frmMissiles.h"
#include "shell/ui/HandlerGuard.h"
#include "shell/ui/ShowMessage.h"
#include "shell/ui/Twips.h"
#include "tests/support/ModalBoxWatcher.h"
#include "tests/support/ScriptedRandom.h"

#include <QAction>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include <memory>
#include <vector>

namespace {

// Every menu entry that can carry a check mark.
const QStringList kMarkableEntries = {
    QStringLiteral("mnuNormal"),    QStringLiteral("mnuRandom"),  QStringLiteral("mnuHalvor"),
    QStringLiteral("mnuMeridian"),  QStringLiteral("mnuTessin"),  QStringLiteral("mnuVorrakaiA"),
    QStringLiteral("mnuVorrakaiB"), QStringLiteral("mnuMasters"), QStringLiteral("mnuNone"),
    QStringLiteral("mnuComments"),  QStringLiteral("mnuAbout")};

// Kept in missile code order: a button's index plus one is the MissileType it sets, which the Tab
// test relies on.
const QStringList kOptionButtons = {QStringLiteral("Option1"), QStringLiteral("Option2"),
                                    QStringLiteral("Option3"), QStringLiteral("Option4")};

} // namespace

// Qt Test runs each private slot as a test, with init before and cleanup after each one. A slot
// ending in _data supplies rows for the slot of the same name without the suffix.
class frmMissilesTest : public QObject {
    Q_OBJECT

private:
    // Rebuilt per test so scripted draws and recorded calls never carry over between tests.
    std::unique_ptr<ScriptedRandom> random_;
    // Reset before random_ in cleanup, so the window never outlives the source it was built on.
    std::unique_ptr<frmMissiles> window_;

    // A missing control aborts the whole run through qFatal rather than failing one check, since
    // every later step would dereference it.
    template <typename Control> Control* find(const QString& name) const {
        auto* control = window_->findChild<Control*>(name);
        if (control == nullptr)
            qFatal("no control named %s", qPrintable(name));
        return control;
    }

    // The hit count as the window shows it in its result label.
    QString output() const { return find<QLabel>(QStringLiteral("Output"))->text(); }

    // Message boxes that came up where a test expected none; cleanup() fails the test on any.
    std::size_t unexpectedBoxes_ = 0;

    // Choose menu entries or click a control the way the user does; any box that comes up is
    // dismissed, and fails the test unless it asked for the boxes.
    std::vector<SeenBox> chooseExpectingBoxes(const QStringList& entries) {
        // Each entry is triggered in turn inside one watch, so boxes raised by any of them are
        // gathered in one list.
        return RunWatchingBoxes([&] {
            for (const QString& entry : entries)
                find<QAction>(entry)->trigger();
        });
    }
    std::vector<SeenBox> clickExpectingBoxes(const QString& control) {
        // Sends a real left click, so the button's own click handling runs as it would for the
        // user.
        return RunWatchingBoxes(
            [&] { QTest::mouseClick(find<QAbstractButton>(control), Qt::LeftButton); });
    }
    // For actions that must raise no box: every box seen is added to the count that cleanup
    // checks.
    void choose(const QStringList& entries) {
        unexpectedBoxes_ += chooseExpectingBoxes(entries).size();
    }
    void click(const QString& control) { unexpectedBoxes_ += clickExpectingBoxes(control).size(); }

    // Lists checked entries in kMarkableEntries order, so expected lists must follow that order
    // whatever order the choices were made in.
    QStringList markedEntries() const {
        QStringList marked;
        for (const QString& entry : kMarkableEntries)
            if (find<QAction>(entry)->isChecked())
                marked << entry;
        return marked;
    }

    // Same for the option buttons; a test expecting one name also catches a second checked button.
    QStringList checkedOptions() const {
        QStringList checked;
        for (const QString& option : kOptionButtons)
            if (find<QRadioButton>(option)->isChecked())
                checked << option;
        return checked;
    }

private slots:
    // The window is shown and exposed before a test starts, so focus, geometry and lookup by
    // position work on a real window.
    void init() {
        random_ = std::make_unique<ScriptedRandom>();
        window_ = std::make_unique<frmMissiles>(*random_);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

    void cleanup() {
        // Boxes counted during the test's actions fail it here even when all its own checks
        // passed.
        QCOMPARE(unexpectedBoxes_, 0u);
        // Reset because the test object persists across tests.
        unexpectedBoxes_ = 0;
        // Fails the test when the source reports an overrun of its script.
        QVERIFY(!random_->overrun());
        // The window goes first, since it was built on random_.
        window_.reset();
        random_.reset();
    }

    void starts_with_nothing_chosen() {
        QCOMPARE(window_->windowTitle(), QStringLiteral("Jamming"));
        // The client area, not the frame, has a fixed size that window decorations cannot change.
        QCOMPARE(window_->centralWidget()->size(), QSize(428, 256));
        // At start no attack mode, no jamming and no missile type are chosen.
        QCOMPARE(window_->AttackMode(), Attack::NotChosen);
        QCOMPARE(window_->JammingType(), Jamming::None);
        QCOMPARE(window_->MissileType(), Missile::NotChosen);
        // Text box and result both start at "0", and neither an option button nor a menu entry is
        // marked.
        QCOMPARE(find<QLineEdit>(QStringLiteral("txtInput"))->text(), QStringLiteral("0"));
        QCOMPARE(output(), QStringLiteral("0"));
        QCOMPARE(checkedOptions(), QStringList());
        QCOMPARE(markedEntries(), QStringList());
        // Option1 holds the focus at start even though no option is checked.
        QCOMPARE(QApplication::focusWidget(), find<QWidget>(QStringLiteral("Option1")));
        // Neither command button may be marked default or auto-default.
        for (const char* name : {"Command1", "Command2"}) {
            const auto* button = find<QPushButton>(QString::fromLatin1(name));
            QVERIFY(!button->isDefault());
            QVERIFY(!button->autoDefault());
        }
    }

    void tab_visits_controls_in_tab_index_order() {
        // Key events reach the focus widget only once the window is active, so the test waits for
        // that first.
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        QStringList visited{QApplication::focusWidget()->objectName()};
        // Five Tabs from Option1 pass the four other tab stops and wrap back to the group.
        for (int press = 0; press < 5; ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        // The option buttons are one group: Tab enters it once, the arrow keys move inside it.
        QCOMPARE(visited, (QStringList{"Option1", "txtInput", "Command1", "Command2", "Picture1",
                                       "Option1"}));
        // Down moves the focus to the next button of the group without Tab.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Option2"));
        // Whether the toolkit selects a button as the focus reaches it is its own business; the
        // code and the selection shown must agree either way.
        const QStringList shown = checkedOptions();
        // 0 when no button is shown checked, otherwise the checked button's position in
        // kOptionButtons plus one.
        QCOMPARE(window_->MissileType(),
                 shown.isEmpty() ? 0 : kOptionButtons.indexOf(shown.value(0)) + 1);
    }

    void controls_sit_in_their_boxes_data() {
        // parent is the expected parent's object name, caption the title or text, and twips the
        // rectangle in twips.
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("twips");
        // Rows that name "client" expect the control to sit directly in the widget of that object
        // name.
        const QString client = QStringLiteral("client");
        QTest::newRow("Label1") << client << "Karvesta Missiles" << QRect(3000, 0, 2415, 615);
        QTest::newRow("Frame1") << client << "Missile Type" << QRect(120, 240, 1815, 2415);
        QTest::newRow("Option1") << client << "Short Range" << QRect(360, 480, 1215, 495);
        QTest::newRow("Option2") << client << "Medium Range" << QRect(360, 960, 1455, 495);
        QTest::newRow("Option3") << client << "Long Range (Non-Reflex)"
                                 << QRect(360, 1440, 1215, 495);
        QTest::newRow("Option4") << client << "Reflex" << QRect(360, 1920, 1215, 495);
        QTest::newRow("Frame2") << client << "Number of Missiles" << QRect(2160, 2760, 1815, 855);
        QTest::newRow("txtInput") << client << "0" << QRect(2400, 3000, 1215, 495);
        QTest::newRow("Command1") << client << "Calculate" << QRect(1080, 3000, 855, 495);
        QTest::newRow("Frame3") << client << "Number of Hits" << QRect(4320, 2760, 1455, 855);
        QTest::newRow("Command2") << client << "Exit" << QRect(120, 3000, 855, 495);
        // The result label sits inside Frame3, so its rectangle is relative to that frame.
        QTest::newRow("Output") << "Frame3"
                                << "0" << QRect(360, 360, 615, 375);
        // Picture1 shows an image, so its expected text is empty.
        QTest::newRow("Picture1") << client << QString() << QRect(2160, 360, 4095, 2295);
    }
    void controls_sit_in_their_boxes() {
        QFETCH(QString, parent);
        QFETCH(QString, caption);
        QFETCH(QRect, twips);
        // The row's tag is the control's object name.
        const auto* control = find<QWidget>(QString::fromLatin1(QTest::currentDataTag()));
        QCOMPARE(control->parentWidget()->objectName(), parent);
        // The row's twips rectangle, for example Option1's 360, 480, 1215, 495, goes through
        // TwipsRect before it is compared with the control's geometry.
        QCOMPARE(control->geometry(),
                 TwipsRect(twips.left(), twips.top(), twips.width(), twips.height()));
        // Group boxes carry their caption in title, the other controls in text.
        const QVariant text = control->property(
            qobject_cast<const QGroupBox*>(control) != nullptr ? "title" : "text");
        QCOMPARE(text.toString(), caption);
    }

    void labels_use_their_fonts() {
        const auto* label1 = find<QLabel>(QStringLiteral("Label1"));
        // Arial is drawn in its metric twin shipped by Debian.
        QCOMPARE(QFontInfo(label1->font()).family(), QStringLiteral("Liberation Sans"));
        // 14.25 points must come through exactly, not rounded to a whole size.
        QCOMPARE(label1->font().pointSizeF(), 14.25);
        QCOMPARE(label1->font().weight(), QFont::Normal);
        const auto* result = find<QLabel>(QStringLiteral("Output"));
        // The result uses a 12-point normal font, centred across its label.
        QCOMPARE(result->font().pointSizeF(), 12.0);
        QCOMPARE(result->font().weight(), QFont::Normal);
        QVERIFY(result->alignment() & Qt::AlignHCenter);
    }

    void picture_shows_its_image_over_label() {
        const auto* picture = find<QLabel>(QStringLiteral("Picture1"));
        const QPixmap image = picture->pixmap();
        // A null pixmap would mean no image was set.
        QVERIFY(!image.isNull());
        // The device-independent size stays 300 by 169 whatever the screen's pixel ratio.
        QCOMPARE(image.deviceIndependentSize().toSize(), QSize(300, 169));
        // Where Picture1 and Label1 overlap, the picture is on top.
        const QPoint overlap = TwipsRect(3000, 480, 1, 1).topLeft();
        QCOMPARE(window_->centralWidget()->childAt(overlap), picture);
    }

    // Each row is keyed by the menu's object name and lists its actions' names and captions in
    // order; separators have empty captions.
    void menus_hold_their_entries_in_order_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("mnuAttack") << "&Attack" << QStringList{"mnuNormal", "mnuRandom"}
                                   << QStringList{"Normal", "Random"};
        QTest::newRow("mnuJamming")
            << "&Jamming Type"
            << QStringList{"mnuHalvor",    "mnuMeridian", "mnuTessin",  "mnuDash1", "mnuVorrakaiA",
                           "mnuVorrakaiB", "mnuDash2",    "mnuMasters", "mnuDash3", "mnuNone"}
            << QStringList{"H&alvor Standard",
                           "&Meridian Cross",
                           "T&essin Standard",
                           "",
                           "Vorrakai Standard",
                           "Vorrakai Advanced",
                           "",
                           "Karvsta Masters",
                           "",
                           "None"};
        QTest::newRow("mnuHelp") << "&Help" << QStringList{"mnuComments", "mnuAbout"}
                                 << QStringList{"&Comments", "&About"};
    }
    void menus_hold_their_entries_in_order() {
        QFETCH(QString, caption);
        QFETCH(QStringList, entries);
        QFETCH(QStringList, captions);
        const auto* menu = find<QMenu>(QString::fromLatin1(QTest::currentDataTag()));
        // Captions keep their ampersand mnemonics.
        QCOMPARE(menu->title(), caption);
        QStringList names;
        QStringList texts;
        for (const QAction* entry : menu->actions()) {
            names << entry->objectName();
            texts << entry->text();
            // No entry may carry a keyboard shortcut.
            QVERIFY(entry->shortcut().isEmpty());
            // Exactly the entries named mnuDash are separators.
            QCOMPARE(entry->isSeparator(), entry->objectName().startsWith(u"mnuDash"));
        }
        QCOMPARE(names, entries);
        QCOMPARE(texts, captions);
    }

    // Attack codes are Normal 1 and Random 2; jamming codes run 1 to 6 in menu order, with None
    // back at 0.
    void menu_choice_sets_code_and_marks_data() {
        QTest::addColumn<QStringList>("choices");
        QTest::addColumn<int>("attackMode");
        QTest::addColumn<int>("jammingType");
        QTest::addColumn<QStringList>("marked");
        // Choosing an entry marks it and clears the other mark in the same menu; choosing it again
        // leaves it marked.
        QTest::newRow("Normal") << QStringList{"mnuNormal"} << 1 << 0 << QStringList{"mnuNormal"};
        QTest::newRow("Random") << QStringList{"mnuRandom"} << 2 << 0 << QStringList{"mnuRandom"};
        QTest::newRow("Random then Normal")
            << QStringList{"mnuRandom", "mnuNormal"} << 1 << 0 << QStringList{"mnuNormal"};
        QTest::newRow("Normal twice")
            << QStringList{"mnuNormal", "mnuNormal"} << 1 << 0 << QStringList{"mnuNormal"};
        QTest::newRow("Halvor") << QStringList{"mnuHalvor"} << 0 << 1 << QStringList{"mnuHalvor"};
        QTest::newRow("Meridian") << QStringList{"mnuMeridian"} << 0 << 2
                                  << QStringList{"mnuMeridian"};
        QTest::newRow("Tessin") << QStringList{"mnuTessin"} << 0 << 3 << QStringList{"mnuTessin"};
        QTest::newRow("Vorrakai Standard")
            << QStringList{"mnuVorrakaiA"} << 0 << 4 << QStringList{"mnuVorrakaiA"};
        QTest::newRow("Vorrakai Advanced")
            << QStringList{"mnuVorrakaiB"} << 0 << 5 << QStringList{"mnuVorrakaiB"};
        QTest::newRow("Masters") << QStringList{"mnuMasters"} << 0 << 6
                                 << QStringList{"mnuMasters"};
        // None carries a mark although its code is the same 0 as at start, when nothing is marked.
        QTest::newRow("None") << QStringList{"mnuNone"} << 0 << 0 << QStringList{"mnuNone"};
        QTest::newRow("Masters after None")
            << QStringList{"mnuNone", "mnuMasters"} << 0 << 6 << QStringList{"mnuMasters"};
        QTest::newRow("None after Masters")
            << QStringList{"mnuMasters", "mnuNone"} << 0 << 0 << QStringList{"mnuNone"};
        QTest::newRow("Halvor twice")
            << QStringList{"mnuHalvor", "mnuHalvor"} << 0 << 1 << QStringList{"mnuHalvor"};
        // Random then Normal in the attack menu and Tessin then Vorrakai Advanced in the jamming
        // menu: each menu ends with its last choice marked.
        QTest::newRow("both menus keep their own marks")
            << QStringList{"mnuRandom", "mnuTessin", "mnuVorrakaiB", "mnuNormal"} << 1 << 5
            << QStringList{"mnuNormal", "mnuVorrakaiB"};
    }
    void menu_choice_sets_code_and_marks() {
        QFETCH(QStringList, choices);
        QFETCH(int, attackMode);
        QFETCH(int, jammingType);
        QFETCH(QStringList, marked);
        choose(choices);
        QCOMPARE(window_->AttackMode(), attackMode);
        QCOMPARE(window_->JammingType(), jammingType);
        // Menu choices never touch the missile type.
        QCOMPARE(window_->MissileType(), Missile::NotChosen);
        QCOMPARE(markedEntries(), marked);
    }

    void comments_entry_does_nothing() {
        // Comments raises no box and leaves every mark and code as at start.
        const auto boxes = chooseExpectingBoxes({QStringLiteral("mnuComments")});
        QCOMPARE(boxes.size(), 0u);
        QCOMPARE(markedEntries(), QStringList());
        QCOMPARE(window_->AttackMode() + window_->JammingType() + window_->MissileType(), 0);
    }

    void option_button_sets_missile_type_data() {
        // Each row clicks option buttons in order and expects the missile code of the last one.
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<int>("missileType");
        QTest::newRow("Short Range") << QStringList{"Option1"} << 1;
        QTest::newRow("Medium Range") << QStringList{"Option2"} << 2;
        QTest::newRow("Long Range") << QStringList{"Option3"} << 3;
        QTest::newRow("Reflex") << QStringList{"Option4"} << 4;
        QTest::newRow("Reflex then Short Range") << QStringList{"Option4", "Option1"} << 1;
        QTest::newRow("Medium Range twice") << QStringList{"Option2", "Option2"} << 2;
    }
    void option_button_sets_missile_type() {
        QFETCH(QStringList, clicks);
        QFETCH(int, missileType);
        for (const QString& option : clicks)
            click(option);
        QCOMPARE(window_->MissileType(), missileType);
        // The buttons exclude each other: only the last one clicked stays checked.
        QCOMPARE(checkedOptions(), QStringList{clicks.last()});
        // Clicking options never touches the menu codes or marks.
        QCOMPARE(window_->AttackMode() + window_->JammingType(), 0);
        QCOMPARE(markedEntries(), QStringList());
    }

    void calculate_shows_hits_data() {
        // count is typed into the text box, choices are menu entries, option is an optional
        // button, draws is the script, hits is the expected result and calls is the expected call
        // record.
        QTest::addColumn<QString>("count");
        QTest::addColumn<QStringList>("choices");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QList<float>>("draws");
        QTest::addColumn<QString>("hits");
        QTest::addColumn<QString>("calls");
        // With nothing chosen, the count is shown as typed and nothing is drawn.
        QTest::newRow("5 right after start") << "5" << QStringList() << "" << QList<float>() << "5"
                                             << "";
        QTest::newRow("negative volley under Normal")
            << "-4" << QStringList{"mnuNormal"} << "" << QList<float>() << "-4"
            << "";
        QTest::newRow("letters read as no missiles")
            << "many" << QStringList() << "" << QList<float>() << "0"
            << "";
        // 0.9 and 0.6 get through the random attack and 0.2 does not. Meridian Cross at 0.25 on
        // medium range then lets 0.3 through and defeats 0.25, for 1 hit.
        QTest::newRow("random attack then Meridian Cross against Medium Range")
            << "3" << QStringList{"mnuRandom", "mnuMeridian"} << "Option2"
            << QList<float>{0.9f, 0.2f, 0.6f, 0.3f, 0.25f} << "1"
            << "RDRDRDRDRD";
        // Halvor with no missile type uses the Reflex chance: 0.05 is defeated and 0.06 hits.
        QTest::newRow("Halvor before any missile type uses the Reflex column")
            << "2" << QStringList{"mnuHalvor"} << "" << QList<float>{0.05f, 0.06f} << "1"
            << "RDRD";
        // None after Masters clears jamming, so Calculate shows the count and draws nothing.
        QTest::newRow("None after Masters draws nothing")
            << "3" << QStringList{"mnuMasters", "mnuNone"} << "Option1" << QList<float>() << "3"
            << "";
    }
    void calculate_shows_hits() {
        QFETCH(QString, count);
        QFETCH(QStringList, choices);
        QFETCH(QString, option);
        QFETCH(QList<float>, draws);
        QFETCH(QString, hits);
        QFETCH(QString, calls);
        // Draws are queued before any action that could need them.
        random_->Append(std::vector<float>(draws.begin(), draws.end()));
        choose(choices);
        if (!option.isEmpty())
            click(option);
        // setText changes the text without typing, so no key handling runs.
        find<QLineEdit>(QStringLiteral("txtInput"))->setText(count);
        click(QStringLiteral("Command1"));
        QCOMPARE(output(), hits);
        QCOMPARE(QString::fromStdString(random_->calls()), calls);
        // Calculate leaves the typed text as it was.
        QCOMPARE(find<QLineEdit>(QStringLiteral("txtInput"))->text(), count);
    }

    void new_missile_type_waits_for_next_calculate() {
        // One draw for each Calculate; the same 0.2 is judged against two different chances.
        random_->Append({0.2f, 0.2f});
        choose({QStringLiteral("mnuTessin")});
        click(QStringLiteral("Option2"));
        find<QLineEdit>(QStringLiteral("txtInput"))->setText(QStringLiteral("1"));
        click(QStringLiteral("Command1"));
        QCOMPARE(output(), QStringLiteral("0")); // 0.2 is not above 0.3
        // Changing the missile type does not recompute; the old result stays until the next
        // Calculate.
        click(QStringLiteral("Option4"));
        QCOMPARE(output(), QStringLiteral("0"));
        click(QStringLiteral("Command1"));
        QCOMPARE(output(), QStringLiteral("1")); // 0.2 is above 0.1
    }

    void overflowing_count_keeps_previous_result() {
        auto* input = find<QLineEdit>(QStringLiteral("txtInput"));
        // A good result comes first, so the check can show that the failed Calculate leaves it in
        // place.
        input->setText(QStringLiteral("7"));
        click(QStringLiteral("Command1"));
        QCOMPARE(output(), QStringLiteral("7"));

        choose({QStringLiteral("mnuRandom")});
        input->setText(QStringLiteral("32768"));
        // 32768 is past the 16-bit range, so Calculate reports an overflow in one critical box
        // instead of a result.
        const auto boxes = clickExpectingBoxes(QStringLiteral("Command1"));
        QCOMPARE(boxes.size(), 1u);
        QCOMPARE(boxes[0].title, QStringLiteral("Project1"));
        QCOMPARE(boxes[0].icon, QMessageBox::Critical);
        QCOMPARE(boxes[0].text, QString::fromUtf8(kOverflowMessage));
        QCOMPARE(output(), QStringLiteral("7"));
        QCOMPARE(input->text(), QStringLiteral("32768"));
        // The failure keeps the chosen attack mode and draws nothing.
        QCOMPARE(window_->AttackMode(), Attack::Random);
        QCOMPARE(random_->draws(), 0u);

        // The window goes on working.
        random_->Append({0.75f, 0.5f});
        // With random attack still on, 0.75 keeps one missile and 0.5, not above 0.5, drops the
        // other: 1 hit.
        input->setText(QStringLiteral("2"));
        click(QStringLiteral("Command1"));
        QCOMPARE(output(), QStringLiteral("1"));
    }

    void exit_hides_window_and_keeps_its_state() {
        // 0.9 gets the one missile through the random attack; 0.01 is then taken by Halvor's
        // medium-range check.
        random_->Append({0.9f, 0.01f});
        choose({QStringLiteral("mnuRandom"), QStringLiteral("mnuHalvor")});
        click(QStringLiteral("Option2"));
        auto* input = find<QLineEdit>(QStringLiteral("txtInput"));
        input->setText(QStringLiteral("1"));
        click(QStringLiteral("Command1"));
        input->setText(QStringLiteral("12"));

        // Exit hides the window; everything chosen, typed and shown stays as it was.
        click(QStringLiteral("Command2"));
        // Hidden, not destroyed: input and output are still read from the live window.
        QVERIFY(window_->isHidden());
        QCOMPARE(input->text(), QStringLiteral("12"));
        QCOMPARE(output(), QStringLiteral("0")); // survived the attack (0.9), then jammed (0.01)
        QCOMPARE(window_->AttackMode(), Attack::Random);
        QCOMPARE(window_->JammingType(), Jamming::HalvorStandard);
        QCOMPARE(window_->MissileType(), Missile::MediumRange);
        QCOMPARE(checkedOptions(), QStringList{QStringLiteral("Option2")});
        // Marks are listed in kMarkableEntries order.
        QCOMPARE(markedEntries(), (QStringList{"mnuRandom", "mnuHalvor"}));
    }

    void about_box_names_the_tool() {
        const auto boxes = chooseExpectingBoxes({QStringLiteral("mnuAbout")});
        // About raises one information box with a single button.
        QCOMPARE(boxes.size(), 1u);
        QCOMPARE(boxes[0].title, QStringLiteral("Project1"));
        QCOMPARE(boxes[0].icon, QMessageBox::Information);
        QCOMPARE(boxes[0].buttonCount, 1);
        QCOMPARE(boxes[0].text, QString::fromUtf8(kAboutText));
        // Besides matching kAboutText, the text must say what the tool computes.
        QVERIFY(boxes[0].text.contains(QStringLiteral("how many missiles hit")));
    }

    void load_centres_the_window() {
        // Form_Load is called directly and must centre the frame on the screen.
        window_->Form_Load();
        const QRect screen = window_->screen()->geometry();
        const QRect frame = window_->frameGeometry();
        // Allows one pixel for halving an odd leftover width or height.
        QVERIFY(qAbs(frame.left() - (screen.width() - frame.width()) / 2) <= 1);
        QVERIFY(qAbs(frame.top() - (screen.height() - frame.height()) / 2) <= 1);
    }
};

// Supplies main(), which creates the application object the widgets need and then runs every slot.
QTEST_MAIN(frmMissilesTest)
#include "frmMissilesTest.moc"
