#pragma once

#include <QFont>
#include <QString>

// A named face at a size in points (fractions allowed, 14.25 say) and a weight. Where the named
// face is not installed, a face of the same letter widths stands in when there is one
// ("Arial": Liberation Sans, Arimo, Nimbus Sans, Helvetica), so captions still fit their boxes.
QFont FaceFont(const QString& family, qreal points, QFont::Weight weight = QFont::Normal);

// The system's plain sans-serif face at a size in points and a weight.
QFont SansSerifFont(qreal points, QFont::Weight weight = QFont::Normal);

// The windows' default font: a compact sans-serif dialog face (8 points, of Arial's widths where
// one is installed) in which the captions of the narrow layouts fit their boxes.
QFont DialogFont();
