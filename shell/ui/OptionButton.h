#pragma once

#include <QRadioButton>
#include <QRect>

// An option button whose caption wraps onto further lines within the button's box, as the
// game's narrow option buttons need ("Long Range (Non-Reflex)" in 81 pixels). A click anywhere
// in the box selects it. Exclusive with its sibling radio buttons, like any QRadioButton.
class OptionButton final : public QRadioButton {
public:
    OptionButton(const QString& caption, QWidget* parent);

    // How the caption is laid out in captionRect().
    static constexpr int kCaptionFlags =
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;

    // Where the caption is drawn: right of the style's indicator, to the box's right edge, the
    // box's full height. A caption fits when its lines laid out by kCaptionFlags stay inside.
    QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    QRect indicatorRect() const;
};
