#pragma once

#include <QSize>

class QPainter;

// The nuclear calculator's picture: a brilliant flash high in a dark, starry sky with a broad
// beam of white, yellow and violet light fanning down from it.
inline constexpr QSize nuclearFlashSize{154, 216};

// Paints the picture in logical pixels over the rectangle (0, 0) to nuclearFlashSize.
void paintNuclearFlash(QPainter& painter);
