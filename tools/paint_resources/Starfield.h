#pragma once

#include <QRectF>

class QPainter;

// Scatters `count` stars over `area`: mostly faint white points, a few brighter or tinted ones.
// The same seed always gives the same sky, so repainting the resources changes no pixel.
void paintStarfield(QPainter& painter, const QRectF& area, int count, unsigned seed);
