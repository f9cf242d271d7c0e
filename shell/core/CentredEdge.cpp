#include "shell/core/CentredEdge.h"

#include "shell/core/FloatCheck.h"

float CentredEdge(float screenLength, float windowLength) {
    // Only this arithmetic is judged: reading the sizes goes through the window system, whose
    // own floating-point work may leave flags behind.
    ClearFloatFlags();
    const double spare = (static_cast<double>(screenLength) - windowLength) / 2.0;
    const auto edge = static_cast<float>(spare);
    FloatCheck(spare, edge);
    return edge;
}
