#include "shell/ui/Fonts.h"

#include <QStringList>

namespace {

// Faces drawn to Arial's letter widths, the shipped one first.
QStringList ArialAlikes() {
    return {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("Arimo"),
            QStringLiteral("Nimbus Sans"), QStringLiteral("Helvetica")};
}

QFont SizedFont(QFont font, qreal points, QFont::Weight weight) {
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setWeight(weight);
    return font;
}

} // namespace

QFont FaceFont(const QString& family, qreal points, QFont::Weight weight) {
    QFont font;
    const QStringList alikes = ArialAlikes();
    font.setFamilies(alikes.contains(family, Qt::CaseInsensitive) ? alikes : QStringList{family});
    return SizedFont(font, points, weight);
}

QFont SansSerifFont(qreal points, QFont::Weight weight) {
    return SizedFont(QFont(QStringLiteral("Sans Serif")), points, weight);
}

QFont DialogFont() {
    return FaceFont(QString::fromLatin1(kWindowFont.family), kWindowFont.points);
}
