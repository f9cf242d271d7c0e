#include "shell/ui/ResultLabel.h"

#include <QLabel>
#include <QWidget>

void MakeResultLabel(QLabel& label, const QString& name) {
    label.setTextFormat(Qt::PlainText);
    label.setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Selectable text would otherwise take the focus on a click.
    label.setFocusPolicy(Qt::NoFocus);
    label.setAccessibleName(name);
    label.setAccessibleDescription(label.text());
}

void ShowResult(QLabel& label, const QString& text, QWidget& pressed) {
    label.setText(text);
    label.setAccessibleDescription(text);
    pressed.setAccessibleDescription(QString());
    pressed.setAccessibleDescription(label.accessibleName() + QStringLiteral(": ") + text);
}
