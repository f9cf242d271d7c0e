#include "rolls/ui/PressKeeper.h"

#include "rolls/lines/LineChain.h"
#include "rolls/lines/LineWriter.h"
#include "rolls/store/RollLog.h"
#include "rolls/store/SessionPress.h"
#include "rolls/store/SessionStore.h"
#include "rolls/ui/RollLogWindow.h"
#include "shell/ui/HandlerGuard.h"
#include "shell/ui/ShowMessage.h"
#include "shell/ui/WindowPress.h"

#include <QAction>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QStringList>

#include <cstdio>
#include <exception>

namespace {

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// Lets a text field keep Ctrl+C for its own copy only while it has a selection: a text field
// claims the key whether or not it has one, which would leave the window's copy of the result
// out of reach from every field.
class CopyWithoutSelection final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride &&
            static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy))
            if (const auto* field = qobject_cast<QLineEdit*>(watched))
                return !field->hasSelectedText(); // unclaimed: the window's shortcut takes it
        return false;
    }
};

// An action of the window's context menu, run through the handler guard.
QAction* AddAction(QMainWindow& window, const QString& caption, const char* name,
                   const QKeySequence& keys, std::function<void()> run) {
    auto* action = new QAction(caption, &window);
    action->setObjectName(QString::fromLatin1(name));
    if (!keys.isEmpty()) {
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
    }
    QObject::connect(action, &QAction::triggered, &window,
                     [run = std::move(run)] { RunGuarded(run); });
    window.addAction(action);
    return action;
}

} // namespace

PressKeeper::PressKeeper(QMainWindow& window, const Tool& tool, const FormCodes& codes,
                         RandomSource& random, std::string logPath)
    : QObject(&window), window_(window), tool_(tool), codes_(codes), random_(random),
      logPath_(std::move(logPath)) {
    // One action each for the whole window: an action on each result label, each with the key,
    // would make the key ambiguous as soon as a window had two of them.
    AddAction(window, QStringLiteral("Roll &log"), "mnuRollLog", QKeySequence(Qt::CTRL | Qt::Key_L),
              [this] { ShowLog(); });
    AddAction(window, QStringLiteral("&Copy result"), "mnuCopyResult", QKeySequence::Copy, [this] {
        if (const QString text = ResultText(); !text.isEmpty())
            QGuiApplication::clipboard()->setText(text);
    });
    AddAction(window, QStringLiteral("Copy result with &dice"), "mnuCopyResultWithDice", {},
              [this] {
                  if (!chat_.isEmpty())
                      QGuiApplication::clipboard()->setText(chat_);
              });
    window.setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* filter = new CopyWithoutSelection(this);
    for (QLineEdit* field : window.findChildren<QLineEdit*>())
        field->installEventFilter(filter);
}

PressKeeper::~PressKeeper() = default;

RollLog* PressKeeper::Log() {
    if (!log_) {
        try {
            log_ = std::make_unique<RollLog>(logPath_);
        } catch (const std::exception& problem) {
            logProblem_ = Text(problem.what());
            std::fprintf(stderr, "%s\n", problem.what());
        }
    }
    return log_.get();
}

void PressKeeper::Press() {
    const PressInputs inputs = WindowInputs(window_, tool_, codes_);
    RollLog* log = Log();
    std::optional<std::string> session;
    try {
        if (log != nullptr)
            session = log->Session();
    } catch (const std::exception& problem) {
        logProblem_ = Text(problem.what());
    }

    std::string line;
    std::optional<RollLog::SessionRoll> sessionRoll;
    if (session) {
        // The session's press: its number and line stored before the window shows it, with the
        // call and the hiding that the roll log window holds for the next roll.
        SessionPress press;
        sessionRoll.emplace();
        sessionRoll->call = logWindow_ ? logWindow_->NextCall() : std::nullopt;
        sessionRoll->hidden = logWindow_ && logWindow_->NextHidden();
        try {
            SessionStore store(*session);
            press = PressInSession(store, tool_, inputs, sessionRoll->call, sessionRoll->hidden);
        } catch (const SessionError& refused) {
            ShowMessage(Text(refused.what()), MessageStyle::Stop);
            return;
        } catch (const SessionStorageError& failed) {
            ShowMessage(Text(failed.what()), MessageStyle::Stop);
            return;
        }
        ShowRecord(window_, tool_, press.record);
        last_ = std::move(press.record);
        if (press.kept.digest)
            sessionRoll->head = HeadText(press.number, *press.kept.digest);
        // The log keeps what the players may see: a hidden roll's full line stays in the session.
        line = press.kept.posted();
        if (sessionRoll->call && logWindow_)
            logWindow_->CallAnswered();
    } else {
        last_ = PressInWindow(window_, tool_, inputs, random_);
        line = ResultLine(tool_, 1, InputsJson(inputs), std::nullopt, "null", *last_);
    }

    if (log == nullptr)
        return;
    try {
        chat_ = Text(log->Append(tool_, inputs, *last_, line, sessionRoll).chat);
        logProblem_.clear();
    } catch (const std::exception& problem) {
        logProblem_ = QStringLiteral("The last roll could not be kept in the roll log: ") +
                      Text(problem.what());
        std::fprintf(stderr, "%s\n", problem.what());
    }
    if (logWindow_) {
        logWindow_->SetProblem(logProblem_);
        logWindow_->Refresh();
    }
}

void PressKeeper::ShowLog() {
    RollLog* log = Log();
    if (log == nullptr) {
        ShowMessage(logProblem_, MessageStyle::Stop);
        return;
    }
    if (!logWindow_)
        logWindow_ = new RollLogWindow(*log, logProblem_, &window_);
    logWindow_->Refresh();
    logWindow_->show();
    logWindow_->raise();
    logWindow_->activateWindow();
    logWindow_->FocusRolls();
}

QString PressKeeper::ResultText() const {
    const QList<QLabel*> labels = window_.findChildren<QLabel*>();
    for (const QLabel* label : labels)
        if (label->hasSelectedText())
            return label->selectedText();
    if (last_ && last_->HasResult())
        return Text(::ResultText(tool_, *last_));
    // Before any press: what the result labels show.
    QStringList shown;
    for (const Control& row : tool_.form.controls)
        for (const QLabel* label : labels)
            if (row.showsResult && label->objectName() == QLatin1String(row.name))
                shown.append(label->text());
    return shown.join(u'\n');
}
