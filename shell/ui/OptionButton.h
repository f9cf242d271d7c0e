#pragma once

#include <QRadioButton>

// An option button whose caption wraps onto further lines within the button's box, as the
// game's narrow option buttons need ("Long Range (Non-Reflex)" in 81 pixels). A click anywhere
// in the box selects it. Exclusive with its sibling radio buttons, like any QRadioButton.
class OptionButton final : public QRadioButton {
public:
    OptionButton(const QString& caption, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
};
