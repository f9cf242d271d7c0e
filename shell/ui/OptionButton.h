#pragma once

#include "shell/ui/HandlerGuard.h"

#include <QRadioButton>
#include <QRect>

class QGroupBox;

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

// Makes a button placed beside `frame` (a sibling lying over it) a child of the frame, where it
// already appears. Assistive technology then knows the frame as the buttons' group: a screen
// reader speaks its caption ("Missile Type") when the focus enters the buttons.
void PutInFrame(QRadioButton& button, QGroupBox& frame);

// Connects an option button to the window's handler for choosing it, run through RunGuarded.
// The handler runs whenever the button becomes selected, however that happens: a click, the
// keyboard, the accessible Toggle action of voice control or switch access, or the program. So
// what the handler records always matches the button shown as selected. Choosing the button that
// is already selected changes nothing and runs nothing.
template <typename Receiver>
QMetaObject::Connection ConnectChoice(const QRadioButton* button, Receiver* receiver,
                                      void (Receiver::*handler)()) {
    return QObject::connect(button, &QAbstractButton::toggled, receiver,
                            [receiver, handler](bool selected) {
                                if (selected)
                                    RunGuarded([&] { (receiver->*handler)(); });
                            });
}
