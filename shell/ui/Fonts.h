#pragma once

#include <QFont>
#include <QString>

// A named face at a size in points (fractions allowed, 14.25 say) and a weight. Arial, which no
// Debian package ships, is drawn in Liberation Sans (fonts-liberation2), made to Arial's letter
// widths, so that captions take the room the layouts were measured for; where that is missing
// too, another face of those widths stands in (Arimo, Nimbus Sans, Helvetica). Any other family
// is asked for as named.
QFont FaceFont(const QString& family, qreal points, QFont::Weight weight = QFont::Normal);

// The system's plain sans-serif face at a size in points and a weight.
QFont SansSerifFont(qreal points, QFont::Weight weight = QFont::Normal);

// The font of every control of the three windows that names none of its own, set on each
// window's client area (the menu bar keeps the desktop's menu font): Arial's widths
// (FaceFont("Arial")) at kDialogPoints, at which every caption of every window fits its box.
QFont DialogFont();

// The size of DialogFont. 7.5 points is 10 pixels at 96 dots per inch, the scale of the twips
// layouts; at 8 points (drawn at 11 pixels) "Arm Shield?" is 60 pixels wide and overflows its
// 57-pixel label in the Rodazod window.
inline constexpr qreal kDialogPoints = 7.5;
