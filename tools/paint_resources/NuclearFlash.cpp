#include "tools/paint_resources/NuclearFlash.h"

#include "tools/paint_resources/Starfield.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

namespace {

const QPointF flashCentre(77, 46);

void paintSky(QPainter& painter) {
    const QRectF area(QPointF(0, 0), nuclearFlashSize);
    QLinearGradient sky(0, 0, 0, area.height());
    sky.setColorAt(0, QColor(2, 2, 12));
    sky.setColorAt(0.7, QColor(10, 6, 30));
    sky.setColorAt(1, QColor(24, 10, 40));
    painter.fillRect(area, sky);
    paintStarfield(painter, area, 140, 11);
}

// One fan of light from the flash down to the bottom edge, spreading `halfWidth` either side.
void paintBeam(QPainter& painter, double halfWidth, const QColor& core, const QColor& edge) {
    const double bottom = nuclearFlashSize.height();
    QPainterPath fan(flashCentre);
    fan.lineTo(flashCentre.x() - halfWidth, bottom);
    fan.lineTo(flashCentre.x() + halfWidth, bottom);
    fan.closeSubpath();

    QLinearGradient across(flashCentre.x() - halfWidth, 0, flashCentre.x() + halfWidth, 0);
    across.setColorAt(0, edge);
    across.setColorAt(0.5, core);
    across.setColorAt(1, edge);
    painter.setPen(Qt::NoPen);
    painter.setBrush(across);
    painter.drawPath(fan);
}

void paintLightFan(QPainter& painter) {
    // Widest and faintest first, so the bright narrow cores lie on top.
    paintBeam(painter, 120, QColor(170, 90, 255, 150), QColor(110, 40, 200, 0));
    paintBeam(painter, 78, QColor(230, 150, 255, 170), QColor(150, 70, 230, 0));
    paintBeam(painter, 50, QColor(255, 236, 110, 200), QColor(255, 200, 60, 0));
    paintBeam(painter, 24, QColor(255, 255, 240, 235), QColor(255, 250, 200, 0));

    // The beam fades towards the ground so that it reads as light, not as a solid cone.
    QLinearGradient fade(0, flashCentre.y(), 0, nuclearFlashSize.height());
    fade.setColorAt(0, QColor(0, 0, 0, 0));
    fade.setColorAt(1, QColor(10, 4, 24, 110));
    painter.fillRect(QRectF(QPointF(0, flashCentre.y()), nuclearFlashSize), fade);
}

void paintFlash(QPainter& painter) {
    QRadialGradient halo(flashCentre, 62);
    halo.setColorAt(0, QColor(255, 255, 255, 255));
    halo.setColorAt(0.12, QColor(255, 255, 230, 250));
    halo.setColorAt(0.3, QColor(255, 230, 120, 190));
    halo.setColorAt(0.6, QColor(190, 110, 255, 90));
    halo.setColorAt(1, QColor(120, 50, 220, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(halo);
    painter.drawEllipse(flashCentre, 62, 62);

    // Thin rays crossing the flash, the glare of a light too bright to look at.
    painter.setPen(QPen(QColor(255, 255, 255, 200), 1.1, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(flashCentre - QPointF(40, 0), flashCentre + QPointF(40, 0));
    painter.drawLine(flashCentre - QPointF(0, 30), flashCentre + QPointF(0, 30));
    painter.setPen(QPen(QColor(255, 255, 220, 140), 0.8, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(flashCentre - QPointF(18, 18), flashCentre + QPointF(18, 18));
    painter.drawLine(flashCentre - QPointF(18, -18), flashCentre + QPointF(18, -18));

    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(flashCentre, 6, 6);
}

// A dark range of hills along the bottom, lit faintly where the beam reaches it.
void paintGround(QPainter& painter) {
    const double bottom = nuclearFlashSize.height();
    const QPolygonF hills{{0, bottom - 14},   {22, bottom - 20}, {44, bottom - 16},
                          {70, bottom - 24},  {96, bottom - 17}, {122, bottom - 22},
                          {154, bottom - 15}, {154, bottom},     {0, bottom}};
    QLinearGradient lit(0, 0, nuclearFlashSize.width(), 0);
    lit.setColorAt(0, QColor(16, 10, 26));
    lit.setColorAt(0.5, QColor(70, 50, 70));
    lit.setColorAt(1, QColor(16, 10, 26));
    painter.setPen(Qt::NoPen);
    painter.setBrush(lit);
    painter.drawPolygon(hills);
}

} // namespace

void paintNuclearFlash(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    paintSky(painter);
    paintLightFan(painter);
    paintFlash(painter);
    paintGround(painter);
}
