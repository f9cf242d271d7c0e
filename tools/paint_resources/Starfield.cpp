#include "tools/paint_resources/Starfield.h"

#include <QColor>
#include <QPainter>

#include <cstdint>

namespace {

// A tiny linear congruential generator: reproducible on every platform, unlike std::rand.
class StarDice {
public:
    explicit StarDice(unsigned seed) : state_(seed) {}

    // A value in [0, 1).
    double next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state_ >> 11) / static_cast<double>(1ULL << 53);
    }

private:
    std::uint64_t state_;
};

} // namespace

void paintStarfield(QPainter& painter, const QRectF& area, int count, unsigned seed) {
    StarDice dice(seed);
    painter.save();
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const QPointF at(area.left() + dice.next() * area.width(),
                         area.top() + dice.next() * area.height());
        const double brightness = dice.next();
        const double tint = dice.next();
        QColor colour = tint < 0.15   ? QColor(170, 190, 255)
                        : tint < 0.25 ? QColor(255, 225, 180)
                                      : QColor(255, 255, 255);
        // Most stars are faint; one in ten is a bright point with a soft halo.
        colour.setAlphaF(0.25 + 0.75 * brightness * brightness);
        const double radius = brightness > 0.9 ? 0.9 : 0.45;
        if (brightness > 0.9) {
            QColor halo = colour;
            halo.setAlphaF(0.18);
            painter.setBrush(halo);
            painter.drawEllipse(at, radius * 2.4, radius * 2.4);
        }
        painter.setBrush(colour);
        painter.drawEllipse(at, radius, radius);
    }
    painter.restore();
}
