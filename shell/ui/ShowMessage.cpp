/*
 * Maps each message style to a Qt icon and shows a modal QMessageBox that blocks until the user
 * dismisses it.
 */
#include "shell/ui/ShowMessage.h"

#include <QApplication>
#include <QMessageBox>

namespace {

QMessageBox::Icon IconOf(MessageStyle style) {
    switch (style) {
    case MessageStyle::Stop:
        return QMessageBox::Critical;
    case MessageStyle::Information:
        return QMessageBox::Information;
    }
    // Reached only by a value outside the enumerators, which gets no icon.
    return QMessageBox::NoIcon;
}

} // namespace

void ShowMessage(const QString& text, MessageStyle style) {
    QMessageBox box(IconOf(style), QString::fromLatin1(kMessageTitle), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setObjectName(QStringLiteral("ShowMessage"));
    // Plain text shows characters such as < and & as written instead of as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void ShowMessage(std::string_view text, MessageStyle style) {
    ShowMessage(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), style);
}

void ShowAbout() {
    ShowMessage(QString::fromUtf8(kAboutText), MessageStyle::Information);
}
