#pragma once

#include <QString>
#include <QWidget>

#include <optional>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;
class RollLog;

// The roll log's window, "Roll log", the same in the three programs: every press of every tool
// and the words of the session in play, newest first, from the log they share; each row copied for
// a chat, all of them as JSON lines or into a file; the log cleared. And the session the windows
// roll in: started (the commitment to post, with a copy button), the players' words added at any
// time, its head for the players' calls (with a copy button), the next roll's call and whether
// the next rolls are hidden, revealed (the secret to post). What another program adds shows within
// a second.
class RollLogWindow final : public QWidget {
public:
    // Shows log; problem, when not empty, says why a press could not be kept.
    RollLogWindow(RollLog& log, QString problem, QWidget* parent = nullptr);

    // Reads the log again, and the session in play.
    void Refresh();
    void SetProblem(const QString& problem);
    // Gives the rows the focus, at the newest roll, which a screen reader is told.
    void FocusRolls();

    // The actions, public so that tests can run them the way a click does.
    void CopyEntry();
    void CopyLines();
    void SaveLines();
    void ClearLog();
    void StartSession();
    void CopyCommitment();
    void AddWords();
    void CopyHead();
    void RevealSession();

    // What the next roll of this program's windows is: the call pasted for it, if any, and
    // whether only the referee sees it. CallAnswered empties the call once a roll took it.
    std::optional<std::string> NextCall() const;
    bool NextHidden() const;
    void CallAnswered();

private:
    void ShowStatus(const QString& text);
    void Copied(const QString& what, const QString& text);

    RollLog& log_;
    QLabel* problem_ = nullptr;
    QLabel* session_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* copyCommitment_ = nullptr;
    QLineEdit* words_ = nullptr;
    QPushButton* addWords_ = nullptr;
    QPushButton* reveal_ = nullptr;
    QLabel* head_ = nullptr;
    QPushButton* copyHead_ = nullptr;
    QLineEdit* call_ = nullptr;
    QCheckBox* hidden_ = nullptr;
    QString headText_;
    QTableWidget* entries_ = nullptr;
    QLabel* status_ = nullptr;
    QTimer* poll_ = nullptr;
    QString commitment_;
    qint64 newest_ = -1; // the newest number shown
};
