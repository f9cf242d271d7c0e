#include "shell/ui/OptionButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

// A narrower gap than the style's own leaves room for two words a line in the narrow boxes.
constexpr int kCaptionGap = 3;

} // namespace

OptionButton::OptionButton(const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent) {}

QRect OptionButton::indicatorRect() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    // The indicator is drawn as the style would, centred on the box's height like the caption.
    QRect indicator = style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this);
    indicator.moveTop((height() - indicator.height()) / 2);
    return indicator;
}

QRect OptionButton::captionRect() const {
    const int captionLeft = indicatorRect().right() + 1 + kCaptionGap;
    return {captionLeft, 0, width() - captionLeft, height()};
}

void OptionButton::paintEvent(QPaintEvent* /*event*/) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);

    QStyleOptionButton indicatorOption = option;
    indicatorOption.rect = indicatorRect();
    painter.drawPrimitive(QStyle::PE_IndicatorRadioButton, indicatorOption);

    const QRect captionBox = captionRect();
    painter.drawItemText(captionBox, kCaptionFlags, option.palette, isEnabled(), text(),
                         QPalette::WindowText);

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = painter.boundingRect(captionBox, kCaptionFlags, text()).adjusted(-1, 0, 1, 0);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

bool OptionButton::hitButton(const QPoint& pos) const {
    return rect().contains(pos);
}
