#pragma once

#include "shell/form/FormDescription.h"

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

// The font of every control that names none of its own, set on each window's client area (the
// menu bar keeps the desktop's menu font): kWindowFont, at which every caption of every window
// fits its box.
QFont DialogFont();
