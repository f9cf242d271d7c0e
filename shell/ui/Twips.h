#pragma once

#include <QRect>
#include <QSize>

// Window layouts are written in twips (1/1440 inch). At 96 pixels per inch fifteen twips make one
// device-independent pixel, Qt's unit for geometry; this is the one place that conversion lives.
inline constexpr int kTwipsPerPixel = 15;

// The nearest whole pixel to a length or position in twips (halves away from zero).
int PixelsFromTwips(double twips);

// A length or position in pixels, in twips.
float TwipsFromPixels(int pixels);

// A control's box given as left, top, width and height in twips, in pixels.
QRect TwipsRect(int left, int top, int width, int height);

// A size given in twips, in pixels.
QSize TwipsSize(int width, int height);
