#include "shell/ui/Picture.h"

#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QObject>
#include <QPixmap>

#include <utility>

namespace {

QString DoubleDensityPath(const QString& path) {
    const QFileInfo info(path);
    const QString dir = info.path() == QStringLiteral(".") ? QString() : info.path() + u'/';
    return dir + info.completeBaseName() + QStringLiteral("@2x.png");
}

// The picture for a screen of the given density: the double-density one above 1 where there
// is one, else the picture at its own size.
QPixmap PictureFor(const QString& path, qreal density) {
    QPixmap picture;
    if (density > 1.0 && picture.load(DoubleDensityPath(path)))
        picture.setDevicePixelRatio(2.0);
    else
        picture.load(path);
    return picture;
}

// Keeps a picture box's picture matched to its screen's density: a window may open on another
// screen than the one it was built for, or move between screens of different scale.
class PictureDensity final : public QObject {
public:
    PictureDensity(QLabel& box, QString path) : QObject(&box), box_(box), path_(std::move(path)) {
        box.installEventFilter(this);
        refresh();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &box_ &&
            (event->type() == QEvent::Show || event->type() == QEvent::ScreenChangeInternal))
            refresh();
        return false;
    }

private:
    void refresh() {
        const qreal density = box_.devicePixelRatioF();
        if (density == shownFor_)
            return;
        shownFor_ = density;
        box_.setPixmap(PictureFor(path_, density));
    }

    QLabel& box_;
    const QString path_;
    qreal shownFor_ = 0.0;
};

} // namespace

void ShowPicture(QLabel& box, const QString& resourcePath) {
    box.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    box.setScaledContents(false);
    new PictureDensity(box, resourcePath);
}
