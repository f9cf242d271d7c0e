/*
 * Sorts the stops by index, then links each control that takes tab focus to the one before it.
 */
#include "shell/ui/TabOrder.h"

#include <QWidget>

#include <algorithm>

void ApplyTabOrder(std::vector<TabStop> stops) {
    // Stable, so controls with equal indexes keep the order they were listed in.
    std::ranges::stable_sort(stops, {}, &TabStop::first);
    QWidget* previous = nullptr;
    for (const auto& [index, control] : stops) {
        if (control == nullptr || (control->focusPolicy() & Qt::TabFocus) == 0)
            continue;
        if (previous == nullptr)
            control->setFocus(Qt::OtherFocusReason);
        else
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}
