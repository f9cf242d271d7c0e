#include "shell/ui/Picture.h"

#include <QEvent>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QObject>
#include <QPixmap>
#include <QResource>

#include <charconv>
#include <string_view>
#include <utility>

namespace {

// Reads the next whole number of a PPM header and the one white-space character after it.
bool HeaderNumber(std::string_view& header, int& number) {
    const auto [end, error] = std::from_chars(header.data(), header.data() + header.size(), number);
    if (error != std::errc() || end == header.data() + header.size() || number <= 0 ||
        std::string_view(" \t\n\r").find(*end) == std::string_view::npos)
        return false;
    header.remove_prefix(static_cast<std::size_t>(end - header.data()) + 1);
    return true;
}

// A picture stored among the resources as a plain binary PPM ("P6", one space between the
// numbers, no comments, 255 levels), shown straight from the program's memory: the toolkit's PPM
// reader takes a pixel at a time and costs the start-up about a million instructions per picture.
// A null image for anything else (compressed, another format), which the toolkit's readers take.
QImage ResourcePpm(const QString& path) {
    const QResource resource(path);
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
        return {};
    std::string_view header(reinterpret_cast<const char*>(resource.data()),
                            static_cast<std::size_t>(resource.size()));
    int width = 0, height = 0, levels = 0;
    if (!header.starts_with("P6\n"))
        return {};
    header.remove_prefix(3);
    if (!HeaderNumber(header, width) || !HeaderNumber(header, height) ||
        !HeaderNumber(header, levels) || levels != 255 ||
        header.size() / 3 / static_cast<std::size_t>(width) < static_cast<std::size_t>(height))
        return {};
    // The resource's bytes live as long as the program; the pixmap takes a copy anyway.
    return QImage(reinterpret_cast<const uchar*>(header.data()), width, height, 3 * width,
                  QImage::Format_RGB888);
}

QString DoubleDensityPath(const QString& path) {
    const QFileInfo info(path);
    const QString dir = info.path() == QStringLiteral(".") ? QString() : info.path() + u'/';
    return dir + info.completeBaseName() + QStringLiteral("@2x.png");
}

// The picture for a screen of the given density: the double-density one above 1 where there
// is one, else the picture at its own size.
QPixmap PictureFor(const QString& path, qreal density) {
    QPixmap picture;
    if (density > 1.0 && picture.load(DoubleDensityPath(path))) {
        picture.setDevicePixelRatio(2.0);
        return picture;
    }
    if (const QImage stored = ResourcePpm(path); !stored.isNull())
        return QPixmap::fromImage(stored);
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
