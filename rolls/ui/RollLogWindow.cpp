/*
 * Builds the roll log window and keeps it in step with the shared RollLog. Refresh reads the
 * newest rows and the session in play, fills the table, and enables each session control by
 * whether there is a session path and a head. Every button runs its action through RunGuarded. The
 * actions that change the log or the session call Refresh and then ShowStatus. A one-second timer
 * compares the newest log number with newest_ and refreshes only when the two differ. NextCall,
 * NextHidden and CallAnswered let the program's other windows read the next roll's call and empty
 * it.
 */
#include "rolls/ui/RollLogWindow.h"

#include "rolls/store/RollLog.h"
#include "rolls/store/SessionStore.h"
#include "shell/ui/Announcement.h"
#include "shell/ui/HandlerGuard.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDateTime>
#include <QFileDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <sys/stat.h>
#include <unistd.h>

#include <exception>
#include <optional>
#include <string>

namespace {

// How many rows the window shows, newest first; the log keeps more (RollLog::kCap), which Copy all
// and Save take.
constexpr int kShownRows = 1000;

// QString::fromStdString reads the bytes as UTF-8.
QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// The object name lets the button be found by name; the parent owns the button, so nothing deletes
// it here.
QPushButton* Button(const QString& caption, const char* name, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// Where the windows' sessions are made: beside the roll log.
std::string SessionFolder(const RollLog& log) {
    // Keeps everything up to and including the last slash and appends "sessions", so a/b/log.jsonl
    // gives a/b/sessions. With no slash, rfind gives npos, npos + 1 wraps to 0, and the result is
    // plain "sessions", relative to the working directory.
    const std::string& path = log.path();
    return path.substr(0, path.rfind('/') + 1) + "sessions";
}

} // namespace

RollLogWindow::RollLogWindow(RollLog& log, QString problem, QWidget* parent)
    : QWidget(parent, Qt::Window), log_(log) {
    setObjectName(QStringLiteral("frmRollLog"));
    setWindowTitle(QStringLiteral("Roll log"));
    auto* layout = new QVBoxLayout(this);

    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("lblProblem"));
    problem_->setWordWrap(true);
    layout->addWidget(problem_);

    auto* session = new QGroupBox(QStringLiteral("Session"), this);
    auto* sessionLayout = new QVBoxLayout(session);
    session_ = new QLabel(session);
    session_->setObjectName(QStringLiteral("lblSession"));
    session_->setWordWrap(true);
    // Selectable, so the path and the commitment can be copied by hand.
    session_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    sessionLayout->addWidget(session_);
    auto* warning = new QLabel(
        QStringLiteral("Whoever can read this session's file, or use this account, can foresee its "
                       "rolls until the secret is revealed."),
        session);
    warning->setWordWrap(true);
    sessionLayout->addWidget(warning);
    auto* sessionButtons = new QHBoxLayout;
    start_ = Button(QStringLiteral("&Start session"), "cmdStart", session);
    copyCommitment_ = Button(QStringLiteral("Copy c&ommitment"), "cmdCopyCommitment", session);
    reveal_ = Button(QStringLiteral("&Reveal"), "cmdReveal", session);
    sessionButtons->addWidget(start_);
    sessionButtons->addWidget(copyCommitment_);
    sessionButtons->addWidget(reveal_);
    sessionLayout->addLayout(sessionButtons);
    auto* wordsLayout = new QHBoxLayout;
    auto* wordsLabel = new QLabel(QStringLiteral("Players' &words:"), session);
    words_ = new QLineEdit(session);
    words_->setObjectName(QStringLiteral("txtWords"));
    // The buddy makes the label's access key move the focus to the words field.
    wordsLabel->setBuddy(words_);
    addWords_ = Button(QStringLiteral("&Add words"), "cmdAddWords", session);
    wordsLayout->addWidget(wordsLabel);
    // Stretch factor 1 gives the field the spare width.
    wordsLayout->addWidget(words_, 1);
    wordsLayout->addWidget(addWords_);
    sessionLayout->addLayout(wordsLayout);
    // A chained session's head, which a player's call names, and the next roll.
    auto* headLayout = new QHBoxLayout;
    head_ = new QLabel(session);
    head_->setObjectName(QStringLiteral("lblHead"));
    head_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    copyHead_ = Button(QStringLiteral("Copy h&ead"), "cmdCopyHead", session);
    headLayout->addWidget(head_, 1);
    headLayout->addWidget(copyHead_);
    sessionLayout->addLayout(headLayout);
    auto* callLayout = new QHBoxLayout;
    auto* callLabel = new QLabel(QStringLiteral("Ne&xt roll's call:"), session);
    call_ = new QLineEdit(session);
    call_->setObjectName(QStringLiteral("txtCall"));
    call_->setPlaceholderText(
        QStringLiteral("as the player wrote it: @17:ab12cd34 fire at the bridge"));
    call_->setAccessibleDescription(
        QStringLiteral("The call of the player who asked for the next roll, pasted as they wrote "
                       "it: the head they saw and their words. Left empty, nobody called for it."));
    callLabel->setBuddy(call_);
    callLayout->addWidget(callLabel);
    callLayout->addWidget(call_, 1);
    sessionLayout->addLayout(callLayout);
    hidden_ = new QCheckBox(QStringLiteral("&Hide the next rolls: only you see them"), session);
    hidden_->setObjectName(QStringLiteral("chkHidden"));
    sessionLayout->addWidget(hidden_);
    layout->addWidget(session);

    auto* rollsLabel = new QLabel(QStringLiteral("&Rolls, newest first:"), this);
    // Starts with no rows; Refresh sets the row count each time.
    entries_ = new QTableWidget(0, 3, this);
    entries_->setObjectName(QStringLiteral("tblRolls"));
    entries_->setHorizontalHeaderLabels(
        {QStringLiteral("Number"), QStringLiteral("Time"), QStringLiteral("Roll")});
    entries_->setAccessibleName(QStringLiteral("Rolls, newest first"));
    entries_->setSelectionBehavior(QAbstractItemView::SelectRows);
    entries_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The table is read-only: rows are only rebuilt by Refresh.
    entries_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    entries_->verticalHeader()->hide();
    entries_->horizontalHeader()->setStretchLastSection(true);
    // Tab leaves the table instead of stepping between cells, so keyboard users reach the buttons
    // below.
    entries_->setTabKeyNavigation(false);
    rollsLabel->setBuddy(entries_);
    layout->addWidget(rollsLabel);
    layout->addWidget(entries_, 1);

    auto* buttons = new QHBoxLayout;
    auto* copy = Button(QStringLiteral("&Copy"), "cmdCopy", this);
    auto* copyLines = Button(QStringLiteral("Copy all as &JSON lines"), "cmdCopyLines", this);
    auto* save = Button(QStringLiteral("Sa&ve..."), "cmdSave", this);
    auto* clear = Button(QStringLiteral("C&lear..."), "cmdClear", this);
    for (QPushButton* button : {copy, copyLines, save, clear})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("lblStatus"));
    status_->setWordWrap(true);
    layout->addWidget(status_);

    // This local lambda shadows QObject::connect from here on, so the later connections, for
    // returnPressed and the timer, spell QObject::connect in full. Each click runs the member
    // action inside RunGuarded.
    const auto connect = [this](QPushButton* button, void (RollLogWindow::*action)()) {
        QObject::connect(button, &QPushButton::clicked, this,
                         [this, action] { RunGuarded([this, action] { (this->*action)(); }); });
    };
    connect(copy, &RollLogWindow::CopyEntry);
    connect(copyLines, &RollLogWindow::CopyLines);
    connect(save, &RollLogWindow::SaveLines);
    connect(clear, &RollLogWindow::ClearLog);
    connect(start_, &RollLogWindow::StartSession);
    connect(copyCommitment_, &RollLogWindow::CopyCommitment);
    connect(addWords_, &RollLogWindow::AddWords);
    connect(reveal_, &RollLogWindow::RevealSession);
    connect(copyHead_, &RollLogWindow::CopyHead);
    // Enter in the words field does what Add words does.
    QObject::connect(words_, &QLineEdit::returnPressed, this,
                     [this] { RunGuarded([this] { AddWords(); }); });

    // What another program adds to the log.
    poll_ = new QTimer(this);
    // At 1000 ms, what another program adds shows within about a second.
    poll_->setInterval(1000);
    QObject::connect(poll_, &QTimer::timeout, this, [this] {
        RunGuarded([this] {
            // Reads only the newest entry. Its number, or 0 for an empty log, is compared with
            // newest_, so new rows and a cleared log both trigger a full Refresh, while an
            // unchanged number skips it.
            const std::vector<LogEntry> newest = log_.Newest(1);
            const qint64 number = newest.empty() ? 0 : static_cast<qint64>(newest.front().number);
            if (number != newest_)
                Refresh();
        });
    });
    poll_->start();

    resize(720, 480);
    // Refresh sets newest_, so the timer's first tick finds nothing new unless the log changed
    // meanwhile.
    SetProblem(problem);
    Refresh();
}

void RollLogWindow::FocusRolls() {
    // Column 2 of row 0 is the Roll text of the newest entry, as Refresh fills it.
    entries_->setFocus();
    // A screen reader says the table, not the cell that has the focus in it: the newest roll is
    // told as well.
    if (entries_->rowCount() > 0)
        Announce(*this, QStringLiteral("Newest: ") + entries_->item(0, 2)->text());
}

// An empty problem hides the label, so the layout leaves no blank line.
void RollLogWindow::SetProblem(const QString& problem) {
    problem_->setText(problem);
    problem_->setVisible(!problem.isEmpty());
}

// The same text is set on the label and passed to Announce.
void RollLogWindow::ShowStatus(const QString& text) {
    status_->setText(text);
    Announce(*this, text);
}

// Copied("the commitment", text) shows "Copied the commitment."
void RollLogWindow::Copied(const QString& what, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    ShowStatus(QStringLiteral("Copied ") + what + u'.');
}

void RollLogWindow::Refresh() {
    // At most kShownRows entries, newest first: row 0 holds the newest, and newest_ takes its
    // number.
    const std::vector<LogEntry> entries = log_.Newest(kShownRows);
    // 0 for an empty log is the same value the timer computes, so an empty log does not refresh on
    // every tick.
    newest_ = entries.empty() ? 0 : static_cast<qint64>(entries.front().number);
    // setRowCount trims or adds rows, then every cell gets a new item; the table owns it and drops
    // the one it replaces.
    entries_->setRowCount(static_cast<int>(entries.size()));
    for (int row = 0; row < static_cast<int>(entries.size()); ++row) {
        const LogEntry& entry = entries[static_cast<std::size_t>(row)];
        // The suffix is added only when the entry has a session and a non-empty tool.
        const QString roll =
            Text(entry.chat) +
            (entry.session && !entry.tool.empty() ? QStringLiteral(" (session roll)") : QString());
        const QString cells[] = {QString::number(entry.number), Text(entry.time), roll};
        for (int column = 0; column < 3; ++column)
            entries_->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    // Number and Time fit their contents, and Roll stretches as the last section.
    entries_->resizeColumnToContents(0);
    entries_->resizeColumnToContents(1);
    // The newest roll, in words, is where the rows take the focus.
    if (!entries.empty())
        entries_->setCurrentCell(0, 2);

    const std::optional<std::string> path = log_.Session();
    // Cleared first, so with no session, or one that cannot be read, both stay empty, which turns
    // off the copy buttons, the call and the hidden check below.
    commitment_.clear();
    headText_.clear();
    if (!path) {
        session_->setText(QStringLiteral("No session is in play: rolls are not checkable."));
    } else {
        try {
            // A new SessionStore is opened on the path at each Refresh. An exception from opening
            // it or from Describe is shown in the session label instead of the summary.
            SessionStore store(*path);
            const SessionStore::Summary summary = store.Describe();
            commitment_ = Text(summary.commitment);
            headText_ = Text(summary.head);
            // %1 occurs twice and takes the path both times; %3 takes the words sentence, for
            // example "The players gave words 2 times."
            session_->setText(
                QStringLiteral("In play: %1\nCommitment, to post before play: %2\n%3 On the "
                               "command line: referee TOOL --session %1")
                    .arg(Text(*path), commitment_,
                         summary.words == 0
                             ? QStringLiteral("No words yet: the players' words come before the "
                                              "first roll.")
                             : QStringLiteral("The players gave words %1 times.")
                                   .arg(summary.words)));
        } catch (const std::exception& problem) {
            session_->setText(Text(problem.what()));
        }
    }
    // Start is enabled only without a session. Words, Add words and Reveal are enabled with one,
    // even when its file could not be read. The head's controls need a head, so they stay off when
    // Describe failed.
    start_->setEnabled(!path);
    copyCommitment_->setEnabled(!commitment_.isEmpty());
    words_->setEnabled(path.has_value());
    addWords_->setEnabled(path.has_value());
    reveal_->setEnabled(path.has_value());
    head_->setText(headText_.isEmpty()
                       ? QStringLiteral("No head: the players call once a session is in play.")
                       : QStringLiteral("Head, for the players' calls: ") + headText_);
    copyHead_->setEnabled(!headText_.isEmpty());
    call_->setEnabled(!headText_.isEmpty());
    hidden_->setEnabled(!headText_.isEmpty());
}

void RollLogWindow::CopyHead() {
    Copied(QStringLiteral("the head for the chat"), headText_);
}

// There is no call when the field is disabled (no head) or holds only whitespace. Otherwise the
// text is returned as typed, untrimmed.
std::optional<std::string> RollLogWindow::NextCall() const {
    const QString call = call_->text();
    if (!call_->isEnabled() || call.trimmed().isEmpty())
        return std::nullopt;
    return call.toStdString();
}

// A checked box that was disabled for want of a head counts as not hidden.
bool RollLogWindow::NextHidden() const {
    return hidden_->isEnabled() && hidden_->isChecked();
}

// Only the call is emptied; the hidden check keeps its state for the next rolls.
void RollLogWindow::CallAnswered() {
    call_->clear();
}

// Refresh makes row 0 current when there are rows; with none, currentRow is -1 and only the prompt
// is shown.
void RollLogWindow::CopyEntry() {
    const int row = entries_->currentRow();
    if (row < 0) {
        ShowStatus(QStringLiteral("Choose a roll to copy."));
        return;
    }
    // Copies the Roll text, including any " (session roll)" suffix. The status names the Number
    // cell, such as "Copied roll 42 for the chat."
    Copied(QStringLiteral("roll ") + entries_->item(row, 0)->text() +
               QStringLiteral(" for the chat"),
           entries_->item(row, 2)->text());
}

// All gives the whole log, not just the kShownRows in the table, so the count may exceed the rows
// shown. Each raw line is followed by a newline.
void RollLogWindow::CopyLines() {
    QString lines;
    const std::vector<LogEntry> entries = log_.All();
    for (const LogEntry& entry : entries)
        lines += Text(entry.line) + u'\n';
    Copied(QString::number(entries.size()) + QStringLiteral(" JSON lines"), lines);
}

void RollLogWindow::SaveLines() {
    const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Save the roll log"),
                                                      QStringLiteral("rolls.jsonl"),
                                                      QStringLiteral("JSON lines (*.jsonl)"));
    // An empty name means the dialog was cancelled.
    if (file.isEmpty())
        return;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves an existing file as it was.
    QSaveFile out(file);
    if (out.open(QIODevice::WriteOnly)) {
        for (const LogEntry& entry : log_.All())
            out.write(QByteArray::fromStdString(entry.line + '\n'));
    }
    // commit also returns false when open failed, so this one branch reports both cases with
    // errorString.
    if (!out.commit()) {
        ShowStatus(QStringLiteral("The roll log could not be saved in %1: %2")
                       .arg(file, out.errorString()));
        return;
    }
    ShowStatus(QStringLiteral("Saved the roll log in %1.").arg(file));
}

// Only Yes clears. Refresh then empties the table and sets newest_ to 0.
void RollLogWindow::ClearLog() {
    if (QMessageBox::question(this, QStringLiteral("Roll log"),
                              QStringLiteral("Clear every roll of the log? A session's rolls stay "
                                             "in its own file.")) != QMessageBox::Yes)
        return;
    log_.Clear();
    Refresh();
    ShowStatus(QStringLiteral("The roll log is clear."));
}

void RollLogWindow::StartSession() {
    // The folder is made readable by the owner alone (0700); an existing folder is left as it is.
    const std::string folder = SessionFolder(log_);
    ::mkdir(folder.c_str(), 0700);
    // Named by when it starts; another started in the same second takes the next free name.
    const std::string stem =
        folder + "/" +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss")).toStdString();
    // For a stem S, tries S.session, then S-2.session, S-3.session and so on, until access finds
    // no file of that name.
    std::string path = stem + ".session";
    for (int other = 2; ::access(path.c_str(), F_OK) == 0; ++other)
        path = stem + "-" + std::to_string(other) + ".session";
    // SessionStore::Start runs before the log is told of the path. If either step throws, its
    // message becomes the status and nothing is refreshed.
    try {
        SessionStore::Start(path);
        log_.SetSession(path);
    } catch (const std::exception& problem) {
        ShowStatus(Text(problem.what()));
        return;
    }
    // Refresh must come first: it loads commitment_ from the new session, and the status quotes
    // it.
    Refresh();
    ShowStatus(QStringLiteral("A session is in play. Post its commitment before play: %1")
                   .arg(commitment_));
}

// The button is enabled only while commitment_ is non-empty.
void RollLogWindow::CopyCommitment() {
    Copied(QStringLiteral("the commitment"), commitment_);
}

void RollLogWindow::AddWords() {
    const std::optional<std::string> path = log_.Session();
    const std::string words = words_->text().toStdString();
    // Returns silently with no session or an empty field.
    if (!path || words.empty())
        return;
    try {
        // The session store takes the words first and returns a line, which the log then records
        // with them. On an exception the field keeps its text, so it can be tried again.
        const std::string line = SessionStore(*path).AddWords(words);
        log_.AppendWords(words, line);
    } catch (const std::exception& problem) {
        ShowStatus(Text(problem.what()));
        return;
    }
    // Cleared only after both steps succeeded.
    words_->clear();
    Refresh();
    ShowStatus(QStringLiteral("The players' words are in the session."));
}

void RollLogWindow::RevealSession() {
    const std::optional<std::string> path = log_.Session();
    if (!path)
        return;
    if (QMessageBox::question(this, QStringLiteral("Roll log"),
                              QStringLiteral("Reveal the session's secret and close it? No roll "
                                             "can be made in it after.")) != QMessageBox::Yes)
        return;
    std::string secret;
    try {
        secret = SessionStore(*path).Reveal();
        // The log leaves the session only after Reveal returned, so a failed reveal leaves the
        // session in play.
        log_.SetSession(std::nullopt);
    } catch (const std::exception& problem) {
        ShowStatus(Text(problem.what()));
        return;
    }
    // Refresh writes the no-session text, which this label then replaces with the closed path and
    // its secret. That stays until the next Refresh, such as the timer's after a new roll.
    Refresh();
    session_->setText(QStringLiteral("The session %1 is closed. Its secret, to post now: %2")
                          .arg(Text(*path), Text(secret)));
    ShowStatus(QStringLiteral("The session is closed; its secret is shown."));
}
