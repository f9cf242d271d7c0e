/*
 * Converts twips to whole device-independent pixels by rounding, and pixels back to twips exactly.
 */
#include "shell/ui/Twips.h"

#include <cmath>

int PixelsFromTwips(double twips) {
    // 7 twips give 0.47 and so 0 pixels; 8 twips give 0.53 and so 1 pixel.
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

float TwipsFromPixels(int pixels) {
    return static_cast<float>(pixels) * kTwipsPerPixel;
}

QRect TwipsRect(int left, int top, int width, int height) {
    return {PixelsFromTwips(left), PixelsFromTwips(top), PixelsFromTwips(width),
            PixelsFromTwips(height)};
}

QSize TwipsSize(int width, int height) {
    return {PixelsFromTwips(width), PixelsFromTwips(height)};
}
