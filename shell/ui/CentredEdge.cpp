/*
 * Halves the spare length in double precision, (1000 − 400) / 2 = 300, then passes both values to
 * FloatCheck.
 */
#include "shell/ui/CentredEdge.h"

#include "shell/core/FloatCheck.h"

float CentredEdge(float screenLength, float windowLength) {
    const double spare = (static_cast<double>(screenLength) - windowLength) / 2.0;
    const auto edge = static_cast<float>(spare);
    FloatCheck(spare, edge);
    return edge;
}
