#include "shell/ui/Fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QStringList>

namespace {

// Faces drawn to Arial's letter widths, the shipped one first.
QStringList ArialAlikes() {
    return {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("Arimo"),
            QStringLiteral("Nimbus Sans"), QStringLiteral("Helvetica")};
}

// The first alike the system has, looked up once. A font asks for that one face alone: given a
// list, the toolkit has fontconfig sort every face on the system for fallbacks at each first
// use, which costs the start-up more than the rest of the font work together.
const QString& InstalledArialAlike() {
    static const QString chosen = [] {
        const QStringList alikes = ArialAlikes();
        const QStringList installed = QFontDatabase::families();
        for (const QString& alike : alikes) {
            if (installed.contains(alike, Qt::CaseInsensitive))
                return alike;
        }
        return alikes.first();
    }();
    return chosen;
}

QFont SizedFont(QFont font, qreal points, QFont::Weight weight) {
    font.setPointSizeF(points);
    font.setWeight(weight);
    return font;
}

} // namespace

QFont FaceFont(const QString& family, qreal points, QFont::Weight weight) {
    QFont font;
    font.setFamily(ArialAlikes().contains(family, Qt::CaseInsensitive) ? InstalledArialAlike()
                                                                       : family);
    font.setStyleHint(QFont::SansSerif);
    return SizedFont(font, points, weight);
}

// "Sans Serif" names no face: the toolkit has fontconfig sort every face on the system for it at
// each new size. So it is resolved once, as the application font but for the family (the menu
// bar resolves just that anyway where the application font is the generic one), and the face
// found is asked for.
QFont SansSerifFont(qreal points, QFont::Weight weight) {
    static const QString family = [] {
        QFont generic = QGuiApplication::font();
        generic.setFamily(QStringLiteral("Sans Serif"));
        return QFontInfo(generic).family();
    }();
    return SizedFont(QFont(family), points, weight);
}

QFont DialogFont() {
    return FaceFont(QString::fromLatin1(kWindowFont.family), kWindowFont.points);
}
