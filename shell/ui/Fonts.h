#pragma once

#include <QFont>
#include <QString>

// A named face at a size in points (fractions allowed, 14.25 say) and a weight; the font
// system substitutes a face of the same metrics where the named one is not installed.
QFont FaceFont(const QString& family, qreal points, QFont::Weight weight = QFont::Normal);

// The system's plain sans-serif face at a size in points and a weight.
QFont SansSerifFont(qreal points, QFont::Weight weight = QFont::Normal);
