#pragma once

#include <utility>
#include <vector>

class QWidget;

// One control and its tab index.
using TabStop = std::pair<int, QWidget*>;

// Chains the controls that take keyboard focus in the order of their tab indexes, whatever
// their parents, and gives the focus to the first of them, which has it when the window opens.
// Controls that never take focus (labels, frames) may be listed; they are left out of the chain.
void ApplyTabOrder(std::vector<TabStop> stops);
