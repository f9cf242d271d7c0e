#include "shell/ui/Fonts.h"

#include <QStringList>

namespace {

// Faces drawn to Arial's (and Helvetica's) letter widths, in order of preference.
QStringList ArialAlikes() {
    return {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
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
    QStringList families = ArialAlikes();
    if (families.contains(family, Qt::CaseInsensitive)) {
        families.removeAll(family);
        families.prepend(family);
    } else {
        families = {family};
    }
    font.setFamilies(families);
    return SizedFont(font, points, weight);
}

QFont SansSerifFont(qreal points, QFont::Weight weight) {
    return SizedFont(QFont(QStringLiteral("Sans Serif")), points, weight);
}

QFont DialogFont() {
    return FaceFont(QStringLiteral("Arial"), 8);
}
