// The roll log of the window programs: every press kept, opened from the window's context menu or
// Ctrl+L, a row copied for a chat, the result copied with its dice, and a session played from the
// log's window by a window and the command line at once, which referee verify then finds whole.
#include "rolls/store/RollLog.h"
#include "cli/VerifyCommand.h"
#include "rolls/digests/Digests.h"
#include "rolls/ui/RollLogWindow.h"
#include "tests/desktop/ProgramWindows.h"
#include "tests/support/ModalBoxWatcher.h"
#include "tests/support/ScriptedRandom.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

template <typename Part> Part* Find(const QObject& parent, const QString& name) {
    auto* part = parent.findChild<Part*>(name);
    if (part == nullptr)
        qFatal("no %s", qPrintable(name));
    return part;
}

// Runs action while a timer answers every question box Yes.
void AnsweringYes(const std::function<void()>& action) {
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, &answer, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->button(QMessageBox::Yes)->click();
    });
    answer.start();
    action();
}

} // namespace

class RollLogTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir state_;
    ScriptedRandom random_;

    std::unique_ptr<QMainWindow> Window(const QString& program) {
        auto window = MakeProgramWindow(program, random_);
        window->show();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            qFatal("the window did not become active");
        return window;
    }

    static void Press(QMainWindow& window) {
        QTest::mouseClick(Find<QPushButton>(window, QStringLiteral("Command1")), Qt::LeftButton);
    }

    static RollLogWindow* LogOf(const QMainWindow& window) {
        return window.findChild<RollLogWindow*>(QStringLiteral("frmRollLog"));
    }

private slots:
    void initTestCase() {
        QVERIFY(state_.isValid());
        // The programs find the log in the user's state folder: here, the test's own.
        qputenv("XDG_STATE_HOME", state_.path().toUtf8());
    }

    void init() {
        RollLog(RollLog::UserPath()).Clear();
        RollLog(RollLog::UserPath()).SetSession(std::nullopt);
    }

    void every_press_is_kept_and_opens_from_the_keyboard_and_the_context_menu() {
        auto missiles = Window(QStringLiteral("missiles"));
        Find<QLineEdit>(*missiles, QStringLiteral("txtInput"))->setText(QStringLiteral("3"));
        Press(*missiles);
        Press(*missiles);
        auto nuclear = Window(QStringLiteral("nuclear"));
        random_.Append({0.5f});
        // Turned down, no range: kept with its message.
        QCOMPARE(RunWatchingBoxes([&] { Press(*nuclear); }).size(), std::size_t{1});

        // Ctrl+L opens the log, newest first, with what the other window kept too.
        missiles->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(missiles.get()));
        QTest::keyClick(missiles->windowHandle(), Qt::Key_L, Qt::ControlModifier);
        RollLogWindow* log = LogOf(*missiles);
        QVERIFY(log != nullptr && log->isVisible());
        auto* rows = Find<QTableWidget>(*log, QStringLiteral("tblRolls"));
        QCOMPARE(rows->rowCount(), 3);
        QCOMPARE(rows->item(0, 0)->text(), QStringLiteral("3"));
        QCOMPARE(rows->item(0, 2)->text(),
                 QStringLiteral("Nuclear Weapons #3 · 0, 0, Space → You must enter a range · "
                                "dice 0.50"));
        QCOMPARE(rows->item(2, 2)->text(),
                 QStringLiteral("Jamming #1 · 3, no attack mode chosen (counted as Normal), "
                                "None, no missile type chosen (counted as Reflex) → Number of "
                                "Hits 3 · no dice"));

        // A row copied for the chat.
        rows->selectRow(1);
        log->CopyEntry();
        QCOMPARE(QApplication::clipboard()->text(), rows->item(1, 2)->text());

        // The context menu: the log, the result, the result with its dice.
        QStringList offered;
        for (const QAction* action : missiles->actions())
            offered.append(action->objectName());
        QCOMPARE(missiles->contextMenuPolicy(), Qt::ActionsContextMenu);
        QVERIFY(offered.contains(QStringLiteral("mnuRollLog")));
        Find<QAction>(*missiles, QStringLiteral("mnuCopyResult"))->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("3"));
        Find<QAction>(*missiles, QStringLiteral("mnuCopyResultWithDice"))->trigger();
        QCOMPARE(QApplication::clipboard()->text(), rows->item(1, 2)->text());

        // Every line of the log as JSON lines, one a roll, oldest first.
        log->CopyLines();
        const QStringList lines =
            QApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines[2].contains(QStringLiteral("\"error\":\"You must enter a range\"")));
    }

    void a_window_and_the_command_line_play_one_session() {
        auto missiles = Window(QStringLiteral("missiles"));
        Find<QLineEdit>(*missiles, QStringLiteral("txtInput"))->setText(QStringLiteral("12"));
        QTest::keyClick(missiles->windowHandle(), Qt::Key_L, Qt::ControlModifier);
        RollLogWindow* log = LogOf(*missiles);
        QVERIFY(log != nullptr);
        log->StartSession();
        const std::optional<std::string> session = RollLog(RollLog::UserPath()).Session();
        QVERIFY(session.has_value());
        const QString commitment =
            Find<QLabel>(*log, QStringLiteral("lblSession"))
                ->text()
                .section(QStringLiteral("Commitment, to post before play: "), 1)
                .section(u'\n', 0, 0);
        QCOMPARE(commitment.size(), 64);

        Find<QLineEdit>(*log, QStringLiteral("txtWords"))->setText(QStringLiteral("the dragon"));
        log->AddWords();

        // A player's call, pasted with the head they saw, answers the next press, once; a hidden
        // roll leaves the log only what the players see of it.
        const QString head = Find<QLabel>(*log, QStringLiteral("lblHead"))
                                 ->text()
                                 .section(QStringLiteral("Head, for the players' calls: "), 1);
        QVERIFY2(head.startsWith(QStringLiteral("@1:")), qPrintable(head));
        const QString call = head + QStringLiteral(" fire at the bridge");
        auto* callField = Find<QLineEdit>(*log, QStringLiteral("txtCall"));
        callField->setText(call);
        Press(*missiles);
        QVERIFY(callField->text().isEmpty());
        QVERIFY(RollLog(RollLog::UserPath()).All().back().line.find(call.toStdString()) !=
                std::string::npos);
        auto* hidden = Find<QCheckBox>(*log, QStringLiteral("chkHidden"));
        hidden->setChecked(true);
        Press(*missiles);
        hidden->setChecked(false);
        const LogEntry unseen = RollLog(RollLog::UserPath()).All().back();
        // Each session line's chat line names the session and the line's number, as the line
        // holds them.
        const std::string mark = "session " + commitment.left(8).toStdString() + ", number ";
        QVERIFY2(unseen.chat.starts_with("Hidden roll #") &&
                     unseen.chat.find(mark + "3 · the referee rolled") != std::string::npos &&
                     unseen.line.find("\"tool\"") == std::string::npos,
                 unseen.chat.c_str());
        const std::vector<LogEntry> marked = RollLog(RollLog::UserPath()).All();
        QVERIFY2(marked.at(marked.size() - 2).chat.find(" · " + mark + "2 · 12, ") !=
                     std::string::npos,
                 marked.at(marked.size() - 2).chat.c_str());
        QVERIFY2(marked.at(marked.size() - 3).chat.find(" · " + mark + "1 · \"the dragon\"") !=
                     std::string::npos,
                 marked.at(marked.size() - 3).chat.c_str());

        // The command line rolls in the same session while the window does.
        QProcess referee;
        referee.start(QStringLiteral(REFEREE_PROGRAM),
                      {QStringLiteral("rodazod"), QStringLiteral("--session"),
                       QString::fromStdString(*session), QStringLiteral("--times"),
                       QStringLiteral("40")});
        for (int i = 0; i < 10; ++i)
            Press(*missiles);
        QVERIFY(referee.waitForFinished(60'000));
        QCOMPARE(referee.exitCode(), 0);

        QString secret;
        AnsweringYes([&] { log->RevealSession(); });
        secret = Find<QLabel>(*log, QStringLiteral("lblSession"))
                     ->text()
                     .section(QStringLiteral("Its secret, to post now: "), 1)
                     .trimmed();
        QCOMPARE(secret.size(), 64);

        // Every line of the session, from the session file, holds, the numbers whole.
        QProcess lines;
        lines.start(
            QStringLiteral(REFEREE_PROGRAM),
            {QStringLiteral("session"), QStringLiteral("lines"), QString::fromStdString(*session)});
        QVERIFY(lines.waitForFinished(60'000));
        const std::string text = lines.readAllStandardOutput().toStdString();
        QCOMPARE(static_cast<int>(std::count(text.begin(), text.end(), '\n')), 1 + 2 + 10 + 40);
        Digest key{};
        std::vector<std::uint8_t> bytes;
        QVERIFY(FromHex(secret.toStdString(), bytes));
        std::copy(bytes.begin(), bytes.end(), key.begin());
        PlayersRecord players;
        players.commitment = *ReadKey(commitment.toStdString()).bytes;
        players.words = std::vector<std::string>{"the dragon"};
        players.chain = ChainOfWords(*players.words);
        players.calls = std::vector<std::string>{call.toStdString()};
        std::istringstream in(text);
        std::ostringstream out;
        std::ostringstream err;
        QCOMPARE(VerifyLines(key, players, in, out, err), 0);

        // The window's rolls are in the log as the session's, and no longer roll in it.
        const std::vector<LogEntry> kept = RollLog(RollLog::UserPath()).All();
        QCOMPARE(kept.size(), std::size_t{13});
        QVERIFY(kept.back().session &&
                kept.back().line.find(commitment.toStdString()) != std::string::npos);
        QVERIFY(!RollLog(RollLog::UserPath()).Session());
    }

    void a_session_turns_down_a_roll_before_the_players_words() {
        auto rodazod = Window(QStringLiteral("rodazod"));
        QTest::keyClick(rodazod->windowHandle(), Qt::Key_L, Qt::ControlModifier);
        LogOf(*rodazod)->StartSession();
        QLineEdit* head = Find<QLineEdit>(*rodazod, QStringLiteral("txtHead"));
        const QString before = head->text();
        std::vector<QString> boxes;
        QTimer watch;
        watch.setInterval(10);
        QObject::connect(&watch, &QTimer::timeout, &watch, [&boxes] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boxes.push_back(box->text());
                box->button(QMessageBox::Ok)->click();
            }
        });
        watch.start();
        Press(*rodazod);
        watch.stop();
        QCOMPARE(boxes.size(), std::size_t{1});
        QVERIFY2(boxes[0].contains(QStringLiteral("has no players' words yet")),
                 qPrintable(boxes[0]));
        QCOMPARE(head->text(), before);
        QVERIFY(RollLog(RollLog::UserPath()).All().empty());
    }

    // Two programs appending at once, each through its own connection, as two windows do: every
    // entry is kept once, under its own number, and each program's in the order it gave them.
    void logs_appending_at_once_keep_every_entry_once() {
        constexpr int kEach = 150;
        const auto append = [](char program) {
            RollLog log(RollLog::UserPath());
            for (int i = 0; i < kEach; ++i)
                log.AppendWords("words", std::string{program} + ' ' + std::to_string(i));
        };
        std::thread first(append, 'a');
        std::thread second(append, 'b');
        first.join();
        second.join();

        const std::vector<LogEntry> kept = RollLog(RollLog::UserPath()).All();
        QCOMPARE(kept.size(), std::size_t{2 * kEach});
        int next[2] = {0, 0};
        for (std::size_t i = 0; i < kept.size(); ++i) {
            QCOMPARE(kept[i].number, std::uint64_t{i + 1});
            const int program = kept[i].line[0] - 'a';
            QCOMPARE(kept[i].line.substr(2), std::to_string(next[program]++));
        }
        QCOMPARE(next[0], kEach);
        QCOMPARE(next[1], kEach);
    }
};

QTEST_MAIN(RollLogTest)
#include "RollLogTest.moc"
