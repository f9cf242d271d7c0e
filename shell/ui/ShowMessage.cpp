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
    return QMessageBox::NoIcon;
}

} // namespace

void ShowMessage(const QString& text, MessageStyle style) {
    QMessageBox box(IconOf(style), QString::fromLatin1(kMessageTitle), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setObjectName(QStringLiteral("ShowMessage"));
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void ShowMessage(std::string_view text, MessageStyle style) {
    ShowMessage(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), style);
}

const char kAboutText[] =
    "Referee tools for battles of giant robots.\n\n"
    "Jamming, the missile hit calculator: type the number of missiles fired, choose the missile "
    "type, the attack mode and the jamming that the target carries, and press Calculate to see "
    "how many missiles hit.\n\n"
    "Rodazod, the variant generator: press Calculate to roll up a random variant of the Rodazod "
    "mecha, with its armour, weapons, equipment, speed, combat bonuses and arm shield.";

void ShowAbout() {
    ShowMessage(QString::fromUtf8(kAboutText), MessageStyle::Information);
}
