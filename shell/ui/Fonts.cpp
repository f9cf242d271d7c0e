#include "shell/ui/Fonts.h"

QFont FaceFont(const QString& family, qreal points, QFont::Weight weight) {
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setWeight(weight);
    return font;
}

QFont SansSerifFont(qreal points, QFont::Weight weight) {
    return FaceFont(QStringLiteral("Sans Serif"), points, weight);
}
