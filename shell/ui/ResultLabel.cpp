#include "shell/ui/ResultLabel.h"

#include "shell/ui/Announcement.h"
#include "shell/ui/FirstExposure.h"
#include "shell/ui/HandlerGuard.h"

#include <QAction>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QList>
#include <QStringList>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QWidget>

namespace {

// Where a result label keeps its caption, and whether its results are announced.
constexpr char kCaptionProperty[] = "resultCaption";
constexpr char kAnnouncedProperty[] = "resultAnnounced";

// What assistive technology calls the label: its caption and the result it shows.
QString SpokenResult(const QLabel& label) {
    return label.property(kCaptionProperty).toString() + u' ' + label.text();
}

// Puts the selected part of the result on the clipboard, or all of it when nothing is selected.
void CopyResult(const QLabel& label) {
    QGuiApplication::clipboard()->setText(label.hasSelectedText() ? label.selectedText()
                                                                  : label.text());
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

} // namespace

void MakeResultLabel(QLabel& label, const QString& caption, bool announced) {
    label.setTextFormat(Qt::PlainText);
    // Selectable text is laid out as a document, which would load the label's font before the
    // window can be mapped; nothing can be selected before the window is on the screen anyway.
    AtFirstExposure(label, [&label] {
        label.setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Selectable text would otherwise take the focus on a click.
        label.setFocusPolicy(Qt::NoFocus);
    });
    label.setProperty(kCaptionProperty, caption);
    label.setProperty(kAnnouncedProperty, announced);
    label.setAccessibleName(SpokenResult(label));

    // A label's own context menu offers copying only for links; this one offers it always.
    auto* copy = new QAction(QStringLiteral("&Copy"), &label);
    copy->setObjectName(QStringLiteral("copyResult"));
    QObject::connect(copy, &QAction::triggered, &label,
                     [&label] { RunGuarded([&label] { CopyResult(label); }); });
    label.addAction(copy);
    label.setContextMenuPolicy(Qt::ActionsContextMenu);
}

void AddResultCopy(QWidget& window) {
    QList<QLabel*> labels;
    for (QLabel* label : window.findChildren<QLabel*>())
        if (label->property(kCaptionProperty).isValid())
            labels.append(label);
    if (labels.isEmpty())
        return;
    // One action for the window: an action on each label, each with the key, would make the key
    // ambiguous as soon as a window had two of them.
    auto* copy = new QAction(QStringLiteral("Copy result"), &window);
    copy->setObjectName(QStringLiteral("copyWindowResult"));
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(copy, &QAction::triggered, &window, [labels] {
        RunGuarded([&labels] {
            for (QLabel* label : labels)
                if (label->hasSelectedText()) {
                    CopyResult(*label);
                    return;
                }
            if (labels.size() == 1) {
                CopyResult(*labels.front());
                return;
            }
            QStringList lines;
            for (const QLabel* label : labels)
                lines.append(SpokenResult(*label));
            QGuiApplication::clipboard()->setText(lines.join(u'\n'));
        });
    });
    window.addAction(copy);
    auto* filter = new CopyWithoutSelection(&window);
    for (QLineEdit* field : window.findChildren<QLineEdit*>())
        field->installEventFilter(filter);
}

void ShowResult(QLabel& label, const QString& text) {
    label.setText(text);
    label.setAccessibleName(SpokenResult(label));
    if (label.property(kAnnouncedProperty).toBool())
        Announce(*label.window(), label.accessibleName());
}
