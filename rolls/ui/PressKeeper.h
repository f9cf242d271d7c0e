#pragma once

#include "shell/core/PressRecord.h"
#include "shell/core/RandomSource.h"
#include "shell/form/FormCodes.h"
#include "shell/form/Tool.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>
#include <string>

class QMainWindow;
class RollLog;
class RollLogWindow;

// What a tool's window does with its presses beyond showing them, the same for every tool:
// keeps each in the roll log that the window programs share (RollLog, in the user's state
// folder), rolls in the log's session when one is in play, and offers from the window's context
// menu (a right click, Shift+F10, the Menu key) the roll log (Ctrl+L), "Copy result" (Ctrl+C when
// no text is selected) and "Copy result with dice" (the press's chat line). The window's menus and
// controls stay as they are.
class PressKeeper final : public QObject {
public:
    // logPath: the roll log's file; RollLog::UserPath() for a program.
    PressKeeper(QMainWindow& window, const Tool& tool, const FormCodes& codes, RandomSource& random,
                std::string logPath);
    ~PressKeeper() override;

    // Calculate: the press in the session in play, or on the window's own generator, shown in the
    // window and kept in the roll log. A session that refuses the press (no players' words yet, or
    // revealed) says why in a stop message and the window stays as it was. A roll log that cannot
    // be written leaves the press as it is and says why in the roll log window.
    void Press();

    // Opens the roll log window, or brings it forward.
    void ShowLog();

    // The window's result as "Copy result" copies it: the part selected in a result label, else
    // the results shown; empty before any.
    QString ResultText() const;
    // The last press's chat line, as "Copy result with dice" copies it; empty before any.
    QString ChatText() const { return chat_; }

private:
    RollLog* Log();

    QMainWindow& window_;
    const Tool& tool_;
    const FormCodes& codes_;
    RandomSource& random_;
    std::string logPath_;
    std::unique_ptr<RollLog> log_;
    QString logProblem_; // why the roll log could not be written, for its window to say
    std::optional<PressRecord> last_;
    QString chat_;
    QPointer<RollLogWindow> logWindow_;
};
