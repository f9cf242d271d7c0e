#include "tools/paint_resources/MissilesScene.h"

#include "tools/paint_resources/Starfield.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include <array>
#include <cmath>

namespace {

void paintSky(QPainter& painter) {
    QLinearGradient sky(0, 0, 0, missilesSceneSize.height());
    sky.setColorAt(0, QColor(3, 4, 14));
    sky.setColorAt(1, QColor(12, 10, 30));
    painter.fillRect(QRectF(QPointF(0, 0), missilesSceneSize), sky);
    paintStarfield(painter, QRectF(QPointF(0, 0), missilesSceneSize), 170, 7);
}

// A red desert world lit from the upper right, filling the lower left of the picture.
void paintPlanet(QPainter& painter) {
    const QPointF centre(78, 205);
    const double radius = 150;

    QRadialGradient glow(centre, radius + 10);
    glow.setColorAt(radius / (radius + 10) - 0.01, QColor(255, 120, 80, 120));
    glow.setColorAt(1, QColor(255, 80, 40, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(centre, radius + 10, radius + 10);

    QRadialGradient body(centre, radius, centre + QPointF(70, -120));
    body.setColorAt(0, QColor(255, 150, 100));
    body.setColorAt(0.35, QColor(214, 66, 34));
    body.setColorAt(0.8, QColor(120, 22, 12));
    body.setColorAt(1, QColor(40, 6, 6));
    painter.setBrush(body);
    painter.drawEllipse(centre, radius, radius);

    // Dust bands and a few dark basins, clipped to the disc.
    QPainterPath disc;
    disc.addEllipse(centre, radius, radius);
    painter.save();
    painter.setClipPath(disc);
    painter.setBrush(Qt::NoBrush);
    const std::array bandOffsets{-120.0, -95.0, -72.0, -40.0};
    for (const double offset : bandOffsets) {
        painter.setPen(QPen(QColor(90, 20, 10, 70), 5));
        painter.drawEllipse(QPointF(centre.x() + 20, centre.y() + offset + 80), radius * 1.25, 70);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(80, 16, 10, 90));
    painter.drawEllipse(QPointF(120, 90), 12, 5);
    painter.drawEllipse(QPointF(60, 105), 18, 7);
    painter.drawEllipse(QPointF(150, 128), 9, 4);
    painter.restore();
}

// The engine flame behind the cruiser's stern, pointing to the right.
void paintEngineGlow(QPainter& painter, QPointF nozzle, double size) {
    QRadialGradient flame(nozzle, size);
    flame.setColorAt(0, QColor(255, 255, 255));
    flame.setColorAt(0.3, QColor(150, 200, 255, 230));
    flame.setColorAt(1, QColor(60, 110, 255, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(flame);
    painter.drawEllipse(nozzle, size, size);
}

// A long wedge-shaped warship, nose to the left, with a bridge tower near the stern.
void paintSpacecraft(QPainter& painter) {
    const QPolygonF hull{{96, 108},  {150, 90},  {236, 74},  {284, 72}, {290, 84},
                         {290, 108}, {284, 118}, {236, 120}, {150, 118}};
    const QPolygonF deck{{150, 90}, {236, 74}, {284, 72}, {290, 84}, {236, 90}, {160, 100}};
    const QPolygonF tower{{226, 76}, {232, 58}, {262, 54}, {270, 73}};
    const QPolygonF bridge{{236, 58}, {240, 50}, {258, 48}, {262, 55}};

    QLinearGradient metal(0, 70, 0, 120);
    metal.setColorAt(0, QColor(196, 200, 212));
    metal.setColorAt(0.45, QColor(128, 132, 146));
    metal.setColorAt(1, QColor(44, 46, 58));
    painter.setPen(QPen(QColor(24, 26, 34), 0.8));
    painter.setBrush(metal);
    painter.drawPolygon(hull);
    painter.setBrush(QColor(214, 218, 228));
    painter.drawPolygon(deck);

    QLinearGradient towerMetal(0, 48, 0, 76);
    towerMetal.setColorAt(0, QColor(220, 224, 232));
    towerMetal.setColorAt(1, QColor(110, 114, 128));
    painter.setBrush(towerMetal);
    painter.drawPolygon(tower);
    painter.drawPolygon(bridge);

    // Hull plating and armour belts.
    painter.setPen(QPen(QColor(40, 42, 54, 170), 0.7));
    painter.drawLine(QPointF(130, 104), QPointF(286, 98));
    painter.drawLine(QPointF(160, 112), QPointF(286, 110));
    for (double x = 170; x < 285; x += 22) {
        painter.drawLine(QPointF(x, 88 - (x - 170) * 0.12), QPointF(x, 118));
    }
    // Missile launch hatches on the deck.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(50, 52, 64));
    for (int i = 0; i < 4; ++i) {
        painter.drawRect(QRectF(176 + i * 12, 88 - i * 2.2, 7, 3));
    }
    // Bridge windows and running lights.
    painter.setBrush(QColor(140, 230, 255));
    painter.drawRect(QRectF(241, 52, 15, 2));
    painter.setBrush(QColor(255, 60, 50));
    painter.drawEllipse(QPointF(100, 108), 1.3, 1.3);
    painter.setBrush(QColor(255, 240, 160));
    for (double x = 140; x < 280; x += 16) {
        painter.drawEllipse(QPointF(x, 113), 0.7, 0.7);
    }

    paintEngineGlow(painter, {292, 86}, 9);
    paintEngineGlow(painter, {292, 98}, 10);
    paintEngineGlow(painter, {292, 110}, 9);
}

// One missile, flying from `launch` along a curve through `bend` to `head`, trailing exhaust.
void paintMissile(QPainter& painter, QPointF launch, QPointF bend, QPointF head) {
    const auto pointAt = [&](double t) {
        const double u = 1 - t;
        return u * u * launch + 2 * u * t * bend + t * t * head;
    };

    // The trail as one stroke per layer (overlapping strokes would bead): grey smoke along the
    // whole path, then ever hotter and wider fire towards the missile.
    const auto stroke = [&](double from, const QColor& colour, double width) {
        QPainterPath trail(pointAt(from));
        constexpr int steps = 40;
        for (int i = 1; i <= steps; ++i) {
            trail.lineTo(pointAt(from + (0.97 - from) * i / steps));
        }
        painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(trail);
    };
    stroke(0.0, QColor(215, 205, 195, 80), 2.2);
    stroke(0.35, QColor(255, 140, 40, 120), 2.4);
    stroke(0.65, QColor(255, 210, 90, 200), 2.0);
    stroke(0.85, QColor(255, 255, 225, 255), 1.4);

    const QPointF tail = pointAt(0.97);
    QRadialGradient fire(tail, 8);
    fire.setColorAt(0, QColor(255, 255, 255));
    fire.setColorAt(0.3, QColor(255, 236, 120, 230));
    fire.setColorAt(1, QColor(255, 120, 20, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fire);
    painter.drawEllipse(tail, 8, 8);

    // The body: a short grey dart with a red warhead, aligned with the flight direction.
    const QPointF direction = head - pointAt(0.97);
    const double angle = std::atan2(direction.y(), direction.x()) * 180 / M_PI;
    painter.save();
    painter.translate(head);
    painter.rotate(angle);
    painter.setBrush(QColor(230, 232, 238));
    painter.drawRect(QRectF(-7, -1.1, 6, 2.2));
    painter.setBrush(QColor(220, 40, 30));
    painter.drawPolygon(QPolygonF{{-1, -1.1}, {2.2, 0}, {-1, 1.1}});
    painter.setBrush(QColor(150, 154, 166));
    painter.drawPolygon(QPolygonF{{-7, -1.1}, {-8.5, -2.6}, {-5, -1.1}});
    painter.drawPolygon(QPolygonF{{-7, 1.1}, {-8.5, 2.6}, {-5, 1.1}});
    painter.restore();
}

} // namespace

void paintMissilesScene(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    paintSky(painter);
    paintPlanet(painter);
    // The window's picture box shows only the top-left 273 x 153 pixels of the picture: the
    // ship is drawn far enough left for its engines to stay in view.
    painter.translate(-28, 0);
    paintSpacecraft(painter);
    // A salvo leaving the launch hatches and turning towards a target off the top left.
    paintMissile(painter, {180, 88}, {150, 40}, {78, 24});
    paintMissile(painter, {192, 85}, {176, 30}, {128, 14});
    paintMissile(painter, {204, 83}, {206, 36}, {170, 32});
    paintMissile(painter, {216, 80}, {224, 22}, {206, 12});
}
