// Paints the pictures and the icon of the three programs into a resource folder:
//   paint_resources <folder>
// The outputs are committed; run this again only to change a picture.

#include "tools/paint_resources/MissilesScene.h"
#include "tools/paint_resources/NuclearFlash.h"
#include "tools/paint_resources/WindowIcon.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QString>

#include <array>
#include <cstdio>
#include <functional>

namespace {

// Writes in the format the name's extension names (PNG, PPM).
bool save(const QImage& image, const QDir& folder, const QString& name) {
    const QString path = folder.filePath(name);
    if (!image.save(path)) {
        std::fprintf(stderr, "paint_resources: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// Paints a picture at the given device-pixel ratio and stores it as 24-bit colour: the
// pictures fill their whole box, so they carry no alpha channel.
bool savePicture(const std::function<void(QPainter&)>& paint, QSize logicalSize, qreal ratio,
                 const QDir& folder, const QString& name) {
    QImage image(logicalSize * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        paint(painter);
    }
    image.setDevicePixelRatio(1);
    return save(image.convertToFormat(QImage::Format_RGB888), folder, name);
}

bool saveIcon(int size, const QDir& folder) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        paintWindowIcon(painter, size);
    }
    return save(image, folder, QStringLiteral("icon-%1.png").arg(size));
}

// The icon for a launcher that cuts every icon to its own shape (a circle, a rounded square):
// the same painting, two thirds of the size, in the middle of a plain ground of the page's
// title colour, so that any such shape keeps the whole window.
bool saveMaskableIcon(int size, const QDir& folder) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(QColor(0, 128, 128));
    const int inner = size * 2 / 3;
    {
        QPainter painter(&image);
        painter.translate((size - inner) / 2, (size - inner) / 2);
        paintWindowIcon(painter, inner);
    }
    return save(image, folder, QStringLiteral("icon-maskable-%1.png").arg(size));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: paint_resources <resource folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists()) {
        std::fprintf(stderr, "paint_resources: no folder %s\n", argv[1]);
        return 2;
    }

    bool ok = true;
    // The single-density picture, read by the windows at every start on most screens, as an
    // uncompressed PPM that takes far less work to read than a PNG, and as a PNG for the web
    // edition; the double-density one as a PNG only.
    for (const QString& suffix :
         {QStringLiteral(".ppm"), QStringLiteral(".png"), QStringLiteral("@2x.png")}) {
        const qreal ratio = suffix.startsWith(u'@') ? 2.0 : 1.0;
        ok &= savePicture(paintMissilesScene, missilesSceneSize, ratio, folder,
                          QStringLiteral("missiles-scene") + suffix);
        ok &= savePicture(paintNuclearFlash, nuclearFlashSize, ratio, folder,
                          QStringLiteral("nuclear-flash") + suffix);
    }
    // The desktop's sizes, and the web edition's 192 and 512 px.
    for (const int size : std::array{16, 32, 48, 64, 128, 192, 512}) {
        ok &= saveIcon(size, folder);
    }
    ok &= saveMaskableIcon(512, folder);
    return ok ? 0 : 1;
}
