#include "shell/ui/ResultLabel.h"

#include "shell/ui/Announcement.h"
#include "shell/ui/FirstExposure.h"
#include "shell/ui/HandlerGuard.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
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

void ShowResult(QLabel& label, const QString& text) {
    label.setText(text);
    label.setAccessibleName(SpokenResult(label));
    if (label.property(kAnnouncedProperty).toBool())
        Announce(*label.window(), label.accessibleName());
}
