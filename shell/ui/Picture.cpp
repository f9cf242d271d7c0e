#include "shell/ui/Picture.h"

#include <QFileInfo>
#include <QLabel>
#include <QPixmap>

namespace {

QString DoubleDensityPath(const QString& path) {
    const QFileInfo info(path);
    const QString dir = info.path() == QStringLiteral(".") ? QString() : info.path() + u'/';
    return dir + info.completeBaseName() + QStringLiteral("@2x.") + info.suffix();
}

} // namespace

void ShowPicture(QLabel& box, const QString& resourcePath) {
    QPixmap picture;
    if (box.devicePixelRatioF() > 1.0 && picture.load(DoubleDensityPath(resourcePath)))
        picture.setDevicePixelRatio(2.0);
    else
        picture.load(resourcePath);
    box.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    box.setScaledContents(false);
    box.setPixmap(picture);
}
