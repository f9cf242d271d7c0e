#pragma once

#include <QSize>

class QPainter;

// The missile calculator's picture: a large spacecraft before a red planet, its missiles
// streaking away on bright exhaust trails.
inline constexpr QSize missilesSceneSize{300, 169};

// Paints the scene in logical pixels over the rectangle (0, 0) to missilesSceneSize.
void paintMissilesScene(QPainter& painter);
